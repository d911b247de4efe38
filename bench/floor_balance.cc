// floor_balance DIR [YEAR]: the floor of the process-level comparison. It
// does the trial balance's job written plainly, for this comparison alone:
// reads the year's three data files, sums each value account's entries of
// the financial year and prints each company's balances in the columns the
// trial balance prints them in (account number from column 7, debit from
// 45, credit from 56). No checks, no tables, no report file: what is left
// is reading the bytes, adding and writing, which is as fast as the job can
// be done on this machine.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

std::string readAll(const std::string& path) {
  std::string bytes;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return bytes;
  char block[65536];
  for (size_t n; (n = std::fread(block, 1, sizeof block, f)) > 0;) bytes.append(block, n);
  std::fclose(f);
  return bytes;
}

// The comma-separated columns of a line; texts keep their quotes.
std::vector<std::string_view> columns(std::string_view line) {
  std::vector<std::string_view> out;
  size_t from = 0;
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == ',' && !quoted) {
      out.push_back(line.substr(from, i - from));
      from = i + 1;
    }
  }
  out.push_back(line.substr(from));
  return out;
}

int64_t number(std::string_view text) {
  int64_t v = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') v = v * 10 + (c - '0');
  }
  return text.find('-') != std::string_view::npos ? -v : v;
}

template <class F>
void eachLine(const std::string& bytes, F f) {
  size_t from = 0;
  while (from < bytes.size()) {
    size_t end = bytes.find('\n', from);
    if (end == std::string::npos) end = bytes.size();
    f(std::string_view(bytes).substr(from, end - from));
    from = end + 1;
  }
}

struct Account {
  std::string name;
  bool value = false;
  int64_t cents = 0;  // debits less credits
};

// "1234.56" right-aligned in 10 characters.
std::string amount(int64_t cents) {
  char text[48];
  std::snprintf(text, sizeof text, "%7lld.%02lld", static_cast<long long>(cents / 100),
                static_cast<long long>(cents % 100));
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: floor_balance DIR [YEAR]\n");
    return 2;
  }
  const int year = argc == 3 ? std::atoi(argv[2]) : 2025;
  const std::string dir = argv[1];
  const std::string suffix = "_" + std::to_string(year) + ".CSV";
  const std::string from = std::to_string(year - 1) + "/07/01";
  const std::string to = std::to_string(year) + "/06/30";

  // (company, account) in chart order.
  std::map<std::pair<int64_t, int64_t>, Account> chart;
  eachLine(readAll(dir + "/B01" + suffix), [&](std::string_view line) {
    std::vector<std::string_view> c = columns(line);
    if (c.size() < 11) return;
    const std::string_view type = c[3].substr(1, 2);
    Account a;
    a.name = std::string(c[2].substr(1, c[2].size() - 2));
    a.value = (type == "A " || type == "AB" || type == "AS" || type == "CA" || type == "DA" ||
               type == "TO" || type == "TC") &&
              c[8] != "99999";
    chart[{number(c[0]), number(c[1])}] = std::move(a);
  });
  eachLine(readAll(dir + "/B02" + suffix), [&](std::string_view line) {
    std::vector<std::string_view> c = columns(line);
    if (c.size() < 9) return;
    const std::string_view date = c[1].substr(1, 10);
    if (date < from || date > to) return;
    const int64_t company = number(c[0]), value = number(c[8]);
    chart[{company, number(c[3])}].cents += value;
    chart[{company, number(c[4])}].cents -= value;
  });
  // The companies that keep books, in the order of the system parameters.
  std::string out;
  eachLine(readAll(dir + "/A01" + suffix), [&](std::string_view line) {
    std::vector<std::string_view> c = columns(line);
    if (c.size() < 2 || number(c[0]) != 2) return;
    const int64_t company = number(c[1]);
    char heading[64];
    std::snprintf(heading, sizeof heading, "[B0300001-FLOOR]C%02lld\n",
                  static_cast<long long>(company));
    out += heading;
    for (auto it = chart.lower_bound({company, 0}); it != chart.end() && it->first.first == company;
         ++it) {
      const Account& a = it->second;
      if (!a.value || a.cents == 0) continue;
      std::string row(65, ' ');
      char acct[8];
      std::snprintf(acct, sizeof acct, "%05lld", static_cast<long long>(it->first.second));
      row.replace(6, 5, acct);
      row.replace(13, a.name.size(), a.name);
      row.replace(a.cents > 0 ? 44 : 55, 10, amount(a.cents > 0 ? a.cents : -a.cents));
      out += row + "\n";
    }
  });
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
