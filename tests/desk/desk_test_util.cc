/*
 * Builds the desk's test year and its forms. DeskYear resets the desk's globals and starts the
 * desk over a fixture directory. The parameter helpers rebuild the fixture's system-parameter file
 * with other password or company rows. useForms builds the forms on its first call and, on later
 * calls, puts back the state that creation left. A test constructs DeskYear, may replace files,
 * calls open, then calls useForms.
 */
#include "tests/desk/desk_test_util.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "desk/forms.h"
#include "desk/unit0.h"

namespace desktest {

std::string fixtureFile(std::string_view name) {
  return coretest::readFile(std::string(GL_FIXTURES_DIR) + "/desk/" + std::string(name));
}

DeskYear::DeskYear() {
  mq::desk::resetUnit0();
}

int DeskYear::start(std::initializer_list<const char*> arguments) {
  std::vector<const char*> argv(arguments);
  return mq::desk::mq_Initialisation(static_cast<int>(argv.size()), argv.data());
}

void DeskYear::open() {
  ASSERT_EQ(start({"ledgerdesk", "2025"}), 0);
}

std::string parametersWithModules(std::initializer_list<int> modules) {
  std::string out;
  const char* names[] = {"", "System", "General Ledger", "Asset Management"};
  for (int m : modules) out += coretest::parameterLine(1, m, names[m]);
  std::istringstream fixture(fixtureFile("A01_2025.CSV"));
  for (std::string line; std::getline(fixture, line);) {
    // Rows beginning "01," are dropped because the rows built above stand in their place; every
    // other fixture row is kept in order.
    if (line.rfind("01,", 0) != 0) out += line + "\n";
  }
  return out;
}

std::string parametersWithCompany(int number, std::string_view name) {
  std::string parameters = fixtureFile("A01_2025.CSV");
  // The new company row goes in just before the first "03,05" line, so it sits ahead of the group
  // row.
  parameters.insert(parameters.find("03,05"),
                    coretest::parameterLine(2, number, name, "", {number}));
  return parameters;
}

std::vector<std::string> tableRows(const mq::Table& table) {
  std::vector<std::string> rows;
  // Table rows count from 1 to ubound, so row n of the table is element n-1 here.
  for (int64_t row = 1; row <= table.ubound(); ++row) rows.emplace_back(table.rowImage(row));
  return rows;
}

void useForms() {
  static bool built = false;
  static mq::desk::FormOpeners plugged;
  mq::desk::Tmen1& men1 = mq::desk::men1();
  // The first call builds the forms and records the openers the desk plugged in. Later calls skip
  // the build, since the forms already exist, and restore the openers, company 1, the menu and the
  // first sidebar node.
  if (!built) {
    mq::desk::prepareDesk();
    mq::desk::createForms();
    plugged = men1.openers();
    built = true;
    return;
  }
  men1.openers() = plugged;
  men1.ValidCompanyNo(1);
  men1.buildMenu();
  men1.form().tree("sidebar").select(0);
}

}  // namespace desktest
