#include "decoder.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "test_images.h"

std::string TestOutputDir() {
  const char* dir = std::getenv("WINE_TEST_DIR");
  std::string d = dir && *dir ? dir : "/tmp";
  return d;
}

std::string WindowsPathOf(const std::string& unixPath) {
  std::string w = "Z:" + unixPath;
  for (char& c : w)
    if (c == '/') c = '\\';
  return w;
}

std::string WriteImage(const Raster& r, const std::string& name, int scale, int quiet) {
  const int w = (r.width + 2 * quiet) * scale;
  const int h = (r.height + 2 * quiet) * scale;
  const int stride = (w + 3) & ~3;
  std::vector<unsigned char> pixels(size_t(stride) * h, 255);
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x)
      if (r.at(x, y))
        for (int dy = 0; dy < scale; ++dy) {
          // BMP rows run bottom-up.
          int row = h - 1 - ((y + quiet) * scale + dy);
          unsigned char* p = &pixels[size_t(row) * stride + (x + quiet) * scale];
          for (int dx = 0; dx < scale; ++dx) p[dx] = 0;
        }
  BITMAPFILEHEADER fh{};
  BITMAPINFOHEADER ih{};
  const DWORD paletteBytes = 256 * 4;
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof fh + sizeof ih + paletteBytes;
  fh.bfSize = fh.bfOffBits + DWORD(pixels.size());
  ih.biSize = sizeof ih;
  ih.biWidth = w;
  ih.biHeight = h;
  ih.biPlanes = 1;
  ih.biBitCount = 8;
  ih.biCompression = BI_RGB;
  ih.biClrUsed = 256;
  // Tests run in parallel processes: the process id keeps their images apart.
  std::string unixPath =
      TestOutputDir() + "/" + name + "-" + std::to_string(GetCurrentProcessId()) + ".bmp";
  std::ofstream out(WindowsPathOf(unixPath), std::ios::binary);
  out.write(reinterpret_cast<const char*>(&fh), sizeof fh);
  out.write(reinterpret_cast<const char*>(&ih), sizeof ih);
  for (int i = 0; i < 256; ++i) {
    unsigned char q[4] = {(unsigned char)i, (unsigned char)i, (unsigned char)i, 0};
    out.write(reinterpret_cast<const char*>(q), 4);
  }
  out.write(reinterpret_cast<const char*>(pixels.data()), std::streamsize(pixels.size()));
  TieImageToTest(unixPath);
  return unixPath;
}

static std::string ReadWholeFile(const std::string& unixPath) {
  std::ifstream in(WindowsPathOf(unixPath), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string RunUnixCommand(const std::string& command) {
  static int counter = 0;
  // The command goes into a script file, so no Windows command-line quoting can change it.
  const std::string base = TestOutputDir() + "/unix-cmd-" + std::to_string(GetCurrentProcessId()) +
                           "-" + std::to_string(++counter);
  const std::string script = base + ".sh", partial = base + ".part", output = base + ".out";
  {
    std::ofstream out(WindowsPathOf(script), std::ios::binary);
    // Wine hands its own Windows-style PATH to the child.
    out << "PATH=/usr/local/bin:/usr/bin:/bin; export PATH\n";
    out << "{\n" << command << "\n} >'" << partial << "' 2>/dev/null </dev/null\n";
    out << "mv '" << partial << "' '" << output << "'\n";
  }
  std::string cmdline = "/bin/sh \"" + script + "\"";
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  std::vector<char> buf(cmdline.begin(), cmdline.end());
  buf.push_back('\0');
  std::string result;
  if (CreateProcessA(nullptr, buf.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    // The handle of a Unix child does not tell when it ends: the script's rename does.
    const std::string done = WindowsPathOf(output);
    // The pause grows to 25 ms: many tests wait at once, and each look costs the shared
    // wineserver a request.
    for (int waited = 0, pause = 1; waited < 120000; waited += pause) {
      if (GetFileAttributesA(done.c_str()) != INVALID_FILE_ATTRIBUTES) break;
      Sleep(pause);
      if (pause < 25) pause *= 2;
    }
    result = ReadWholeFile(output);
  }
  DeleteFileA(WindowsPathOf(script).c_str());
  DeleteFileA(WindowsPathOf(output).c_str());
  return result;
}

static std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  size_t e = s.find_last_not_of(" \t\r\n");
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

static std::string HexToBytes(const std::string& hex) {
  std::string out;
  std::istringstream in(hex);
  std::string tok;
  while (in >> tok) out += char(std::strtoul(tok.c_str(), nullptr, 16));
  return out;
}

std::map<std::string, std::vector<ZxingResult>> ZxingReadMany(
    const std::vector<std::string>& unixPaths, const std::string& format,
    const std::string& extraOptions) {
  std::map<std::string, std::vector<ZxingResult>> byPath;
  if (unixPaths.empty()) return byPath;
  NoteDecodedImages(unixPaths);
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

std::vector<ZxingResult> ZxingRead(const std::string& unixPath, const std::string& format,
                                   const std::string& extraOptions) {
  return ZxingReadMany({unixPath}, format, extraOptions)[unixPath];
}

std::string ZbarRead(const std::string& unixPath) {
  NoteDecodedImages({unixPath});
  std::string s = RunUnixCommand("zbarimg -q --raw \"" + unixPath + "\"");
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

std::string DmtxRead(const std::string& unixPath) {
  NoteDecodedImages({unixPath});
  return RunUnixCommand("dmtxread \"" + unixPath + "\"");
}
