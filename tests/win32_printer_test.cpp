// The spooler's printers under Wine, which takes them from the private print server that
// scripts/test-windows starts (queues A, B and C). The tests change the prefix's default printer
// and put the previous one back.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "core/ports.h"
#include "platform/win32/win32_printers.h"

namespace quillmere {
namespace {

class Win32PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_GT(GetEnvironmentVariableW(L"CUPS_SERVER", nullptr, 0), 0u)
        << "CUPS_SERVER names no print server: run the tests through scripts/test-windows";
    saved_ = printers.ReadDefaultPrinterState().name;
  }
  void TearDown() override {
    if (!saved_.empty()) printers.SetDefaultPrinter(saved_);
  }

  // The error a call throws; fails the test when it throws none.
  template <typename Call>
  StepError ErrorOf(Call call) {
    try {
      call();
    } catch (const StepError& error) {
      return error;
    }
    ADD_FAILURE() << "no error";
    return StepError(0, "");
  }

  Win32Printers printers;

 private:
  std::string saved_;
};

TEST_F(Win32PrinterTest, ListsThePrintServersQueues) {
  EXPECT_EQ(printers.ListPrinters(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(Win32PrinterTest, SwitchesTheDefaultPrinterBackAndForth) {
  for (const char* name : {"C", "B", "C", "A"}) {
    printers.SetDefaultPrinter(name);
    EXPECT_EQ(printers.ReadDefaultPrinterState(), (DefaultPrinterState{name, true}));
  }
}

// The printer that was the default before a run is the default again after it.
TEST_F(Win32PrinterTest, RestorePutsTheEarlierDefaultBack) {
  printers.SetDefaultPrinter("C");
  const DefaultPrinterState before = printers.ReadDefaultPrinterState();
  printers.SetDefaultPrinter("B");
  printers.RestoreDefaultPrinterState(before);
  EXPECT_EQ(printers.ReadDefaultPrinterState(), (DefaultPrinterState{"C", true}));
  // With no default recorded, nothing changes.
  printers.RestoreDefaultPrinterState({});
  EXPECT_EQ(printers.ReadDefaultPrinterState().name, "C");
}

TEST_F(Win32PrinterTest, AnUnknownEmptyOrCutNameFailsAndChangesNothing) {
  printers.SetDefaultPrinter("B");
  for (const std::string& name :
       {std::string("No Such Printer"), std::string(), std::string("C\0x", 3)}) {
    const StepError error = ErrorOf([&] { printers.SetDefaultPrinter(name); });
    EXPECT_EQ(error.Number(), ERROR_INVALID_PRINTER_NAME);
    EXPECT_STRNE(error.what(), "");
    EXPECT_EQ(std::string(error.what()).find("Error "), std::string::npos) << error.what();
    EXPECT_EQ(printers.ReadDefaultPrinterState().name, "B");
  }
}

}  // namespace
}  // namespace quillmere
