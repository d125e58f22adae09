// The check question, the preview and the options dialog.

#include "print/check_print.h"

#include <gtest/gtest.h>

#include "print/check_layout.h"
#include "print/check_options.h"
#include "print_fixture.h"
#include "store/settings_files.h"

namespace fin {
namespace {

// Two bank accounts and an expense account, with CH as the account whose payments can become
// checks.
class CheckPrinting : public PrintTest {
 protected:
  CheckPrinting() {
    Add(kBankAccount, "Checking Account", "CH");
    Add(kBankAccount, "Savings Account", "SA");
    Add(kExpense, "Utilities", "UT");
    st.settings.CheckAccountCode = "CH";
  }
  // The face expected in print: the fixture's date 04-15-2026 shortened, and the payee as given.
  CheckFace Expected(double amount, const std::string& number, std::array<std::string, 4> payee) {
    CheckFace c;
    c.checkNumber = number;
    c.date = "04-15-26";
    c.amount = amount;
    c.payee = payee;
    return c;
  }
};

// The script's two F9 keys are never read, because ScriptDone stays false. The SA payment, the
// zero-amount CH payment and the payment when the check account is blank are all passed over
// without a question.
TEST_F(CheckPrinting, OnlyPaymentsFromTheCheckAccountAreOffered) {
  Type("<F9><F9>");
  OfferCheckPrint(ui, once, Pad("Power Co", 24), 25, "0124", "SA");
  OfferCheckPrint(ui, once, Pad("Power Co", 24), 0, "0124", "CH");
  EXPECT_EQ(h.Printed(), "");
  EXPECT_FALSE(h.ScriptDone());

  st.settings.CheckAccountCode = "  ";
  OfferCheckPrint(ui, once, Pad("Power Co", 24), 25, "0124", "  ");
  EXPECT_EQ(h.Printed(), "");
  EXPECT_FALSE(h.ScriptDone());
}

// Each <Ctrl-P> records the screen: first the question, then the preview after F9 answers it. The
// final F9 prints. The 24-column memo becomes the 30-column first payee line. The other payee
// lines stay blank because no mailing entry exists. The preview's owner line is 9 + 45 = 54 = 24 +
// 30 columns before the number.
TEST_F(CheckPrinting, QuestionPreviewAndPrint) {
  Type("<Ctrl-P><F9><Ctrl-P><F9>");
  OfferCheckPrint(ui, once, Pad("Power Co", 24), 1234.56, "0124", "CH");
  EXPECT_TRUE(Snapped("Do you wish to print this check"));
  EXPECT_TRUE(Snapped("PAY : ONE THOUSAND TWO HUNDRED THIRTY FOUR AND 56/100****** Dollars"));
  EXPECT_TRUE(Snapped("Pat Smith" + Blanks(45) + "No. 0124"));
  EXPECT_TRUE(Snapped("F9=PRINT CHECK. Press ESC to cancel."));
  EXPECT_EQ(h.Printed(), CheckPrintout(Expected(1234.56, "0124", {Pad("Power Co", 30), Blanks(30), Blanks(30), Blanks(30)})));
  EXPECT_EQ(h.PrintedKind(), JobKind::Check);
}

// Esc at the question, or F9 then Esc at the preview. Both scripts are used up and nothing reaches
// the printer.
TEST_F(CheckPrinting, DecliningTheQuestionOrThePreviewPrintsNothing) {
  Type("<Esc>");
  OfferCheckPrint(ui, once, Pad("Power Co", 24), 12, "0124", "CH");
  Type("<F9><Esc>");
  OfferCheckPrint(ui, once, Pad("Power Co", 24), 12, "0124", "CH");
  EXPECT_TRUE(h.ScriptDone());
  EXPECT_EQ(h.Printed(), "");
}

TEST_F(CheckPrinting, PayeeAddressComesFromTheMailingListAndCanBeChanged) {
  AddEntry("Other", "9 Side St");
  AddEntry("POWER COMPANY OF SPRINGFIELD", "12 Main St", "Springfield");
  // The memo matches in its first ten letters, in another case; the user
  // puts a new street on the second address line before printing.
  Type("<Down>14 Main St<F9>");
  // PrintCheck opens straight on the form, so the script starts with <Down> to reach the second
  // address line. "power comp" matches entry 2 but not "Other".
  PrintCheck(ui, once, Pad("power comp", 24), 80, "0125");
  EXPECT_EQ(h.Printed(), CheckPrintout(Expected(80, "0125",
                                                {Pad("POWER COMPANY OF SPRINGFIELD", 30), Pad("14 Main St", 30),
                                                 Pad("Springfield", 30), Blanks(30)})));
}

// "ysach" fills the flag, the main checking code and the check account code in turn, each stored
// upper-cased. Then "x" gives "N", and four blanks leave both codes blank. A second DataStore
// reading the settings set shows the values were written to the data directory.
TEST_F(CheckPrinting, OptionsAreStoredUpperCased) {
  std::string path = dir.File("FINORAMA.SET");
  ds.StoreDataSet(DataSet::Settings);
  Type("ysach<F9>");
  CheckOptions(ui, ds, once);
  EXPECT_EQ(st.settings.ReturnAddressFlag, "Y");
  EXPECT_EQ(st.settings.MainCheckingCode, "SA");
  EXPECT_EQ(st.settings.CheckAccountCode, "CH");

  Type("x    <F9>");
  CheckOptions(ui, ds, once);
  EXPECT_EQ(st.settings.ReturnAddressFlag, "N");
  EXPECT_EQ(st.settings.MainCheckingCode, "  ");
  EXPECT_EQ(st.settings.CheckAccountCode, "  ");

  LedgerState read;
  DataStore other(read, dir.Path(), fs, SilentFeedback());
  other.ReadDataSet(DataSet::Settings);
  EXPECT_EQ(read.settings.ReturnAddressFlag, "N");
  EXPECT_EQ(read.settings.CheckAccountCode, "  ");
}

TEST_F(CheckPrinting, AnUnknownCodeIsToldAndTheStoredSettingsComeBack) {
  // "ZZ" is no account: the message, then the form with the stored settings;
  // Esc leaves everything as it was.
  Type("Nzz<F9><Ctrl-P><Esc><Ctrl-P><Esc>");
  st.settings.MainCheckingCode = "CH";
  // The second snapshot comes after the message is dismissed. The flag also keeps its stored "Y"
  // although "N" was typed.
  CheckOptions(ui, ds, once);
  EXPECT_TRUE(Snapped("The code 'ZZ' does not exist!"));
  ASSERT_EQ(tools.snapshots.size(), 2u);
  EXPECT_NE(tools.snapshots[1].find("Main Checking Account code :CH"), std::string::npos) << tools.snapshots[1];
  EXPECT_EQ(st.settings.MainCheckingCode, "CH");
  EXPECT_EQ(st.settings.ReturnAddressFlag, "Y");

  // A group code is no account either.
  Type("<Down><Down>G1<F9><Esc><Esc>");
  // Two <Down> keys reach the check account code. After the message and Esc, the last Esc leaves
  // the form with CH kept.
  CheckOptions(ui, ds, once);
  EXPECT_EQ(st.settings.CheckAccountCode, "CH");
}

}  // namespace
}  // namespace fin
