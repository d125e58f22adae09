// Checks, envelopes and labels as the user reaches them: the options, a
// payment from the check account, the printer failing and retried, and the
// mailing list through its menu and the list keys.

#include <gtest/gtest.h>

#include "e2e/session.h"
#include "print/check_layout.h"

namespace fin {
namespace {

struct Opened : Session {
  Opened() { dir = MakeDataDirectory("y", "04-01-2026"); }
  std::string dir;
};

std::string PowerCheck(const std::string& number) {
  CheckFace c;
  c.checkNumber = number;
  c.date = "04-15-26";
  c.amount = 80;
  c.payee = {std::string("Power Co") + std::string(22, ' '), std::string(30, ' '), std::string(30, ' '),
             std::string(30, ' ')};
  return CheckPrintout(c);
}

// Options: the checking account prints checks; a payment of 80.00 from it.
const std::string kSetCheckAccount = "<Alt-O>k<Down><Down>CH<F9>";
const std::string kPayPower = "<Alt-T>c80<Down>Power Co<Down>ME<F9>";

TEST(PrintThroughMenus, APaymentFromTheCheckAccountPrintsItsCheck) {
  Opened s;
  s.Run("<F9>" + kSetCheckAccount + kPayPower + "<F9><F9><Esc>");
  EXPECT_EQ(s.app().st.settings.CheckAccountCode, "CH");
  EXPECT_NE(s.home.Read("FINORAMA.SET").find("\"CH\",\"CH\",\"Y\""), std::string::npos) << s.home.Read("FINORAMA.SET");
  EXPECT_TRUE(s.Saw("Do you wish to print this check"));
  EXPECT_TRUE(s.Saw("PAY : EIGHTY AND 00/100"));
  EXPECT_EQ(s.h.Printed(), PowerCheck("0001"));
  EXPECT_EQ(s.app().st.TransactionCount, 1);
}

TEST(PrintThroughMenus, PrinterNotRespondingThenRetried) {
  Opened s;
  s.h.FailPrinter(1);
  s.Run("<F9>" + kSetCheckAccount + kPayPower + "<F9><F9>" + "<F9><Esc>");
  EXPECT_TRUE(s.Saw("Printer or device not responding."));
  EXPECT_EQ(s.h.Printed(), PowerCheck("0001"));
}

TEST(PrintThroughMenus, GivingUpOnThePrinterKeepsThePayment) {
  Opened s;
  s.h.FailPrinter(1);
  // Esc at the printer message: no check; the payment stays recorded and the
  // next transaction's form comes up with the next check number.
  s.Run("<F9>" + kSetCheckAccount + kPayPower + "<F9><F9>" + "<Esc>" + "<Ctrl-P>");
  EXPECT_TRUE(s.Saw("Printer or device not responding."));
  EXPECT_EQ(s.h.Printed(), "");
  EXPECT_EQ(s.app().st.TransactionCount, 1);
  EXPECT_TRUE(s.Saw("Check # :0002"));
}

TEST(PrintThroughMenus, AMenuKeyInThePreviewOpensThatMenu) {
  Opened s;
  // Alt+R in the preview: no check, and the Reports menu opens ("Account Balances").
  s.Run("<F9>" + kSetCheckAccount + kPayPower + "<F9><Alt-R>b");
  EXPECT_EQ(s.h.Printed(), "");
  EXPECT_EQ(s.app().st.TransactionCount, 1);
  EXPECT_EQ(s.app().st.ReportKind, kAccountBalances);
}

TEST(PrintThroughMenus, MailingListKeptThroughItsMenuAndListKeys) {
  Opened s;
  s.Run("<F9><Alt-R>mPower Co<Down>12 Main St<F9>Gas Co<F9><Esc>");
  EXPECT_EQ(s.app().st.MailingCount, 2);
  EXPECT_NE(s.Row(2).find("Mailing List"), std::string::npos);
  EXPECT_NE(s.Row(4).find("Power Co"), std::string::npos);
  EXPECT_NE(s.Row(8).find("----------------------------------------"), std::string::npos);
  EXPECT_NE(s.Row(9).find("Gas Co"), std::string::npos);
  EXPECT_TRUE(s.Saw("Press F1 to edit or delete item from mailing list. . ."));

  // F1, Down to the second entry's first line, F1: edit it; F5 on a label.
  s.Continue("<F1><Down><Down><Down><Down><Down><F1><Down>7 Gas Lane<F5><F9><F9><Esc>");
  EXPECT_EQ(s.app().st.MailingEntries[2][2], "7 Gas Lane" + std::string(20, ' '));
  EXPECT_EQ(s.h.Printed(), "Gas Co" + std::string(24, ' ') + "\r\n7 Gas Lane" + std::string(20, ' ') + "\r\n" +
                               std::string(30, ' ') + "\r\n" + std::string(30, ' ') + "\r\n\r\n\r\n");

  // Delete the first entry: the second moves up.
  s.Continue("<F1><Up><Up><Up><Up><Up><F5><F9>");
  EXPECT_EQ(s.app().st.MailingCount, 1);
  EXPECT_NE(s.Row(4).find("Gas Co"), std::string::npos);

  // Exit stores the list.
  s.Continue("<Alt-F>x");
  LedgerState read;
  read.DataPath = s.dir;
  DataStore ds(read, s.home.Path(), s.files, SilentFeedback());
  ds.ReadDataSet(DataSet::Mlist);
  ASSERT_EQ(read.MailingCount, 1);
  EXPECT_EQ(read.MailingEntries[1][1], "Gas Co" + std::string(24, ' '));
}

}  // namespace
}  // namespace fin
