#include "decoder_batch.h"

#include <cstdlib>
#include <sstream>

namespace {
std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  size_t e = s.find_last_not_of(" \t\r\n");
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

std::string HexToBytes(const std::string& hex) {
  std::string out;
  std::istringstream in(hex);
  std::string tok;
  while (in >> tok) out += char(std::strtoul(tok.c_str(), nullptr, 16));
  return out;
}
}  // namespace

std::map<std::string, std::vector<ZxingResult>> ZxingReadMany(
    const std::vector<std::string>& unixPaths, const std::string& format,
    const std::string& extraOptions) {
  std::map<std::string, std::vector<ZxingResult>> byPath;
  if (unixPaths.empty()) return byPath;
  std::string cmd = "ZXingReader";
  if (!format.empty()) cmd += " -format " + format;
  if (!extraOptions.empty()) cmd += " " + extraOptions;
  for (const std::string& p : unixPaths) {
    cmd += " \"" + p + "\"";
    byPath[p];
  }
  std::istringstream out(RunUnixCommand(cmd));
  std::string line, file;
  // With several files ZXingReader names each before its results; with one it names none.
  std::vector<ZxingResult>* results = unixPaths.size() == 1 ? &byPath[unixPaths[0]] : nullptr;
  while (std::getline(out, line)) {
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string key = Trim(line.substr(0, colon));
    std::string value = Trim(line.substr(colon + 1));
    if (key == "File") {
      results = &byPath[value];
      continue;
    }
    if (!results) continue;
    if (key == "Text") {
      results->emplace_back();
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
      results->back().text = value;
    }
    if (results->empty()) continue;
    ZxingResult& r = results->back();
    r.fields[key] = value;
    if (key == "Bytes") r.bytes = HexToBytes(value);
    if (key == "Format") r.format = value;
    if (key == "Rotation") r.rotation = std::atoi(value.c_str());
  }
  return byPath;
}
