// Fuzz target of the year-file loader: whatever the three data files hold,
// the load must neither crash nor write to any file.
//
// The input is the three files one after another, separated by a line "~~".
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include "core/process.h"
#include "core/state.h"
#include "runtime/common/common.h"

namespace {

namespace fs = std::filesystem;

const char* kNames[] = {"A01_2025.CSV", "B01_2025.CSV", "B02_2025.CSV"};
std::string workDir;

void removeWorkDir() {
  std::error_code ec;
  fs::remove_all(workDir, ec);
}

std::string readFile(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // One working directory for the run; the loader's messages go nowhere.
  char tmpl[] = "/tmp/yearfiles_fuzz.XXXXXX";
  if (mkdtemp(tmpl) == nullptr || chdir(tmpl) != 0) abort();
  workDir = tmpl;
  atexit(removeWorkDir);
  int null = open("/dev/null", O_WRONLY);
  if (null < 0 || dup2(null, STDOUT_FILENO) < 0) abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string parts[3];
  for (int i = 0; i < 3; ++i) {
    size_t end = i < 2 ? input.find("~~\n") : std::string_view::npos;
    parts[i] = std::string(input.substr(0, end));
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 3);
  }
  for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
  for (int i = 0; i < 3; ++i) {
    std::ofstream out(kNames[i], std::ios::binary);
    out.write(parts[i].data(), static_cast<std::streamsize>(parts[i].size()));
  }

  mq::core::resetState();
  mq::core::MQ_PROCESS(0, mq::core::c_Initial, 2025, 0, 0);
  int64_t code = mq::returnCode();
  if (code != 0 && code != 1 && code != 2 && code != 3 &&
      code != mq::core::code::load::kMalformed) {
    abort();
  }

  // Nothing was written: the same three files, byte for byte, and no other.
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(".")) {
    names.insert(entry.path().filename().string());
  }
  if (names != std::set<std::string>(std::begin(kNames), std::end(kNames))) abort();
  for (int i = 0; i < 3; ++i) {
    if (readFile(kNames[i]) != parts[i]) abort();
  }
  return 0;
}
