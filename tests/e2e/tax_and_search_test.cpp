// The tax commands and the transaction search as the user reaches them:
// Options "Tax ID codes...", Reports "Tax Estimator" and "Search for Item".

#include <filesystem>

#include "base/money.h"
#include "base/text.h"
#include "e2e/session.h"
#include "ui/report_heading.h"

namespace fin {
namespace {

// March 14: day 73 of the year. Wages of 7300 so far.
struct TaxYear : Session {
  TaxYear() : Session(DateTime{2026, 3, 14, 10, 0, 0, 0}) {
    MakeDataDirectory("y", "03-01-2026",
                      {{5, "Checking Account", "CH", 500}, {1, "Wages", "WG", 7300}, {2, "Doctors", "MD"},
                       {2, "Misc Expense", "ME"}});
  }
  std::string Line(int n) { return TrimRight(app().st.ReportBuffer[n]); }
  std::string TaxIdFile() { return data.Read("y/TAXID.DAT"); }
  // The four-bracket 1990 table the program shipped before, in place of the shipped one.
  void Use1990Table() {
    std::filesystem::copy_file(std::string(FINORAMA_SOURCE_DIR) + "/tests/support/TAX1990.TBL", home.File("TAX.TBL"),
                               std::filesystem::copy_options::overwrite_existing);
  }
};

TEST(TaxThroughMenus, TaxIdCodesAreKeptOnlyWhenEveryFormIsRecorded) {
  TaxYear s;
  // Filing status 7 is refused with a beep; Esc in the last form keeps nothing.
  s.Run("<F9><Alt-O>t7<F9>2<F9>WG<F9><F9><Esc>");
  int beeps = 0;
  for (auto [hz, ticks] : s.h.Tones()) beeps += hz == 349;
  EXPECT_EQ(beeps, 1);
  EXPECT_TRUE(s.Saw("F9=RECORD Filing Status and exemptions."));
  // The figures of the open year's table: 2026 has no personal exemption.
  EXPECT_TRUE(s.Saw("  1 if Single  . . . . . . . . . . 16100.00"));
  EXPECT_TRUE(s.Saw("  and yourself. . . 0.00 per individual"));
  EXPECT_TRUE(s.Saw("F3=ACCOUNTS  F9=RECORD Tax ID Codes"));
  EXPECT_EQ(s.app().st.FilingStatus, 1);
  EXPECT_EQ(s.app().st.TaxIdCodes[1], "  ");
  EXPECT_FALSE(s.data.Exists("y/TAXID.DAT") && s.TaxIdFile().find("WG") != std::string::npos);

  // All four forms recorded: status 2, wages on line 1, doctors on line 21.
  s.Continue("<Alt-O>t2<F9>wg<F9><F9>md<F9>");
  EXPECT_EQ(s.app().st.FilingStatus, 2);
  EXPECT_EQ(s.app().st.TaxIdCodes[1], "WG");
  EXPECT_EQ(s.app().st.TaxIdCodes[21], "MD");
  EXPECT_EQ(s.TaxIdFile().substr(0, 6), " 2 1WG");
  EXPECT_EQ(s.TaxIdFile().substr(4 + 20 * 2, 2), "MD");
}

TEST(TaxThroughMenus, ExemptionsAboveNineAreRefusedWithTheReason) {
  TaxYear s;
  // 12 exemptions, then 3 after the refusal; Esc in the first codes form.
  s.Run("<F9><Alt-O>t<Down>12<F9><Esc><Down>3<F9><Esc>");
  EXPECT_TRUE(s.Saw("Exemptions can be 0 to 9: the tax settings file keeps one digit."));
  EXPECT_TRUE(s.Saw("F3=ACCOUNTS  F9=RECORD Tax ID Codes")) << "3 is taken";
}

TEST(TaxThroughMenus, YearEndEstimateUsesTheYearsSchedules) {
  TaxYear s;
  s.Run("<F9><Alt-O>t<F9>WG<F9><F9><F9>");
  // Year end: 7300 over 73 days is 36500 for the year.
  s.Continue("<Alt-R>e<F9><F9><F9><F9>");
  EXPECT_TRUE(s.Saw("<F5=TO DATE>  <F9=YEAR END>  <Esc=Cancel>"));
  EXPECT_TRUE(s.Saw("Gross Income from your W2 :36500.00"));
  EXPECT_EQ(s.app().st.ReportKind, kTaxEstimate);
  EXPECT_NE(s.Row(2).find("Personal Income Tax Estimator"), std::string::npos);
  EXPECT_EQ(s.Line(6), "     Income Taxes computed to year end.");
  EXPECT_EQ(s.Line(7), "     Using 2026 Federal Tax Rate Schedules.");
  EXPECT_EQ(s.Line(12), "     Gross Income                      " + FormatMoney(36500));
  EXPECT_EQ(s.Line(16), "     Standard Deduction amount         " + FormatMoney(16100));
  EXPECT_EQ(s.Line(18), "     Personal Exemption amount         " + FormatMoney(0));
  // Single: 36500 - 16100 = 20400; 1240.00 + 12 % of 8000.
  EXPECT_EQ(s.Line(21), "     Taxable Income                    " + FormatMoney(20400));
  EXPECT_EQ(s.Line(23), "     Estimated income tax              " + FormatMoney(2200));
  EXPECT_EQ(s.Line(27), "     Estimated tax refund/(payment)   (" + FormatMoney(2200) + ")");
  // The itemized block lists the deductions only, not the federal tax paid.
  EXPECT_EQ(s.app().st.ReportLineCount, 86);
  for (int n = 1; n <= 86; ++n) EXPECT_EQ(s.Line(n).find("Federal Income Taxes"), std::string::npos) << n;
}

TEST(TaxThroughMenus, TheOldFourBracketTableGivesTheFiguresItAlwaysGave) {
  TaxYear s;
  s.Use1990Table();
  s.Run("<F9><Alt-O>t<F9>WG<F9><F9><F9><Alt-R>e<F9><F9><F9><F9>");
  EXPECT_EQ(s.Line(7), "     Using 1990 Federal Tax Rate Schedules (no table for 2026).");
  // Single: 36500 - 3250 - 2050 = 31200; 2917.50 + 28 % of 11750.
  EXPECT_EQ(s.Line(21), "     Taxable Income                    " + FormatMoney(31200));
  EXPECT_EQ(s.Line(23), "     Estimated income tax              " + FormatMoney(6207.5));
}

TEST(TaxThroughMenus, AYearBeforeEveryTableIsToldNotEstimated) {
  TaxYear s;
  std::filesystem::remove(s.home.File("TAX.TBL"));
  s.home.Write("TAX.TBL", "Year, 2027, Next year\r\nPersonal exemption, 0\r\nStandard deduction, 1, 1, 1, 1, 1\r\n"
                          "Single, 10% over 0\r\nMarried filing jointly, 10% over 0\r\n"
                          "Married filing separately, 10% over 0\r\nHead of household, 10% over 0\r\n");
  s.Run("<F9><Alt-R>e");
  EXPECT_TRUE(s.Saw("The tax table TAX.TBL has no tax rates for 2026 or an earlier year."));
  s.Continue("<Esc>");
  EXPECT_EQ(s.app().st.ReportKind, kBanner);
}

TEST(TaxThroughMenus, ToDateEstimateUsesTheBalancesAndScalesTheTable) {
  TaxYear s;
  s.Use1990Table();
  // Federal tax withheld typed on the last form's last line.
  std::string down13;
  for (int i = 0; i < 13; ++i) down13 += "<Down>";
  s.Run("<F9><Alt-O>t<F9>WG<F9><F9><F9><Alt-R>e<F5><F9><F9>" + down13 + "500.00<F9>");
  EXPECT_TRUE(s.Saw("Gross Income from your W2 :7300.00"));
  EXPECT_EQ(s.app().st.ReportKind, kTaxEstimate);
  EXPECT_EQ(s.Line(6), "     Income Taxes computed through March 14.");
  EXPECT_EQ(s.Line(16), "     Standard Deduction amount         " + FormatMoney(650));
  EXPECT_EQ(s.Line(18), "     Personal Exemption amount         " + FormatMoney(410));
  // 7300 - 650 - 410 = 6240, above the scaled threshold of 3890 (tax 583.50
  // up to it): 583.50 + 28 % of 2350.
  EXPECT_EQ(s.Line(23), "     Estimated income tax              " + FormatMoney(1241.5));
  EXPECT_EQ(s.Line(25), "     Estimated Federal taxes paid      " + FormatMoney(500));
}

TEST(TaxThroughMenus, EscInTheAmountsShowsTheBanner) {
  TaxYear s;
  s.Run("<F9><Alt-R>e<F9><F9><Esc>");
  EXPECT_EQ(s.app().st.ReportKind, kBanner);
  EXPECT_NE(s.Row(2).find("F I N O R A M A"), std::string::npos) << s.Row(2);
}

TEST(TaxThroughMenus, AMissingTaxTableIsToldAndChangesNothing) {
  TaxYear s;
  std::filesystem::remove(s.home.File("TAX.TBL"));
  s.Run("<F9><Alt-R>e");
  EXPECT_TRUE(s.Saw("The tax table TAX.TBL is missing."));
  s.Continue("<Esc><Alt-O>t<Esc>");
  EXPECT_GE(s.CountSaw("The tax table TAX.TBL is missing."), 2);
  EXPECT_EQ(s.app().st.ReportKind, kBanner);
  EXPECT_EQ(s.app().st.DataOpen, 1);
  EXPECT_FALSE(s.Saw("Illegal function number"));
}

TEST(SearchThroughMenus, TextAndTaxItemSearchAndOpenMonthRebuildsTheList) {
  TaxYear s;
  // Doctors are a tax item: a payment to MD is marked "T".
  s.data.Write("y/TAXID.DAT", " 1 1" + std::string(40, ' ') + "MD" + std::string(26, ' '));
  s.Run("<F9><Alt-T>c80<Down>Dr Rent<Down>MD<F9>25<Down>Rent March<Down>ME<F9><Esc>");
  ASSERT_EQ(s.app().st.TransactionCount, 2);

  s.Continue("<Alt-R>sRent<F9>");
  EXPECT_TRUE(s.Saw("No items were found matching 'Rent' in January."));
  EXPECT_EQ(s.app().st.ReportKind, kSearchResults);
  EXPECT_EQ(s.app().st.ReportLineCount, 12);
  EXPECT_NE(s.Line(11).find("Dr Rent"), std::string::npos);
  EXPECT_NE(s.Line(12).find("Rent March"), std::string::npos);

  // F5: the tax items only.
  s.Continue("<Alt-R>s<F5>");
  EXPECT_TRUE(s.Saw("No items were found matching 'TAX ITEMS' in February."));
  EXPECT_EQ(s.app().st.ReportLineCount, 11);
  EXPECT_NE(s.Line(11).find("Dr Rent"), std::string::npos);
  EXPECT_EQ(s.Line(11).substr(0, 3), "  T");

  // Open month February: the search form comes back with the months kept.
  s.Continue("<Alt-F>ofRent<F9>");
  EXPECT_EQ(s.app().st.WorkingMonth, 2);
  EXPECT_EQ(s.app().st.ReportKind, kSearchResults);
  EXPECT_EQ(s.app().st.ReportLineCount, 12);
  EXPECT_NE(s.Line(12).find("Rent March"), std::string::npos);
}

}  // namespace
}  // namespace fin
