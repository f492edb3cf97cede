// One ZXingReader run over many images, for round trips that would otherwise start the
// decoder once per image.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "decoder.h"

// Results by image path (unix), every path present, empty where nothing was read.
std::map<std::string, std::vector<ZxingResult>> ZxingReadMany(
    const std::vector<std::string>& unixPaths, const std::string& format = "",
    const std::string& extraOptions = "");
