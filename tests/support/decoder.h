// Independent decoders (Linux programs) run from a Windows test under Wine, reading the images
// that the tests write. Wine starts a Unix program when CreateProcess is given its path.
#pragma once
#include <map>
#include <string>
#include <vector>
#include "raster.h"

// Folder for the images a test writes (the unix path of the test's build folder).
std::string TestOutputDir();
// The Wine (Z:) path of a unix path.
std::string WindowsPathOf(const std::string& unixPath);

// Writes the raster as an 8-bit grey BMP, each pixel scale × scale, inside a white quiet zone
// of quiet pixels (before scaling) on each side. Returns the unix path, which carries the
// process id so that tests running in parallel never share a file. The image is removed when
// the running test passes and kept when it fails (test_images.h).
std::string WriteImage(const Raster& r, const std::string& name, int scale = 1, int quiet = 10);

// Runs `/bin/sh -c command` and returns what it printed on standard output.
std::string RunUnixCommand(const std::string& command);

struct ZxingResult {
  std::string text;    // the decoded text as ZXing prints it (quotes removed)
  std::string bytes;   // the raw content bytes
  std::string format;  // "QRCode", "Code39" ...
  int rotation = -1;   // degrees
  std::map<std::string, std::string> fields;  // every "Key: value" line
};

// ZXingReader on the image; format limits the search ("" for all). One entry per symbol found.
std::vector<ZxingResult> ZxingRead(const std::string& unixPath, const std::string& format = "",
                                   const std::string& extraOptions = "");
// One ZXingReader run over many images, for round trips that would otherwise start the
// decoder once per image. Results by image path, every path present, empty where nothing was
// read.
std::map<std::string, std::vector<ZxingResult>> ZxingReadMany(
    const std::vector<std::string>& unixPaths, const std::string& format = "",
    const std::string& extraOptions = "");
// zbarimg --raw output, trailing newline removed; empty when nothing was read.
std::string ZbarRead(const std::string& unixPath);
// dmtxread output; empty when nothing was read.
std::string DmtxRead(const std::string& unixPath);
