#include "print/amount_words.h"

#include <array>
#include <cmath>

#include "base/money.h"


namespace fin {

namespace {

const std::array<const char*, 10> kUnits = {"",     "ONE", "TWO",   "THREE", "FOUR",
                                            "FIVE", "SIX", "SEVEN", "EIGHT", "NINE"};
// A check is a legal instrument: its words are correct English.
const std::array<const char*, 10> kTeens = {"TEN",     "ELEVEN",  "TWELVE",    "THIRTEEN", "FOURTEEN",
                                            "FIFTEEN", "SIXTEEN", "SEVENTEEN", "EIGHTEEN", "NINETEEN"};
const std::array<const char*, 10> kTens = {"",      "",      "TWENTY",  "THIRTY", "FORTY",
                                           "FIFTY", "SIXTY", "SEVENTY", "EIGHTY", "NINETY"};

int Digit(char c) { return c - '0'; }

// The units word of a digit followed by `after`; nothing for 0.
std::string UnitsWord(char c, const char* after) {
  int d = Digit(c);
  return d == 0 ? std::string() : std::string(kUnits[static_cast<size_t>(d)]) + after;
}

std::string CentsText(int cents) { return (cents < 10 ? "0" : "") + std::to_string(cents); }

}  // namespace

WholeAndCents SplitAmount(double amount) {
  double value = std::fabs(ParseNumber(FormatMoney(amount)));
  WholeAndCents r;
  r.whole = static_cast<long long>(value);
  r.cents = static_cast<int>(std::lround((value - static_cast<double>(r.whole)) * 100));
  if (r.cents >= 100) {
    r.whole += 1;
    r.cents = 0;
  }
  return r;
}

std::string FigureText(double amount) {
  WholeAndCents a = SplitAmount(amount);
  if (a.whole == 0 && a.cents == 0) return "0.00";
  return NumberText(a.whole) + "." + CentsText(a.cents);
}

AmountWordsText AmountInWords(double amount) {
  const WholeAndCents a = SplitAmount(amount);
  const std::string d = std::to_string(a.whole);
  // Groups: H millions, G hundred-thousands, F ten-thousands, E thousands,
  // D hundreds, C tens, B units.
  std::string H, G, F, E, D, C, B;
  for (size_t i = 0; i < d.size(); ++i) {
    const size_t left = d.size() - i;
    const char c = d[i];
    switch (left) {
      case 7:
        H = UnitsWord(c, " MILLION ");
        break;
      case 6:
        G = UnitsWord(c, " HUNDRED ");
        break;
      case 5:
      case 2: {
        const int p = Digit(c) * 10 + Digit(d[i + 1]);
        std::string& group = left == 5 ? F : C;
        if (p >= 20) {
          group = std::string(kTens[static_cast<size_t>(Digit(c))]) + " ";
        } else if (p >= 10) {
          // A teen takes the next digit with it; the thousands' teen gets its
          // blank from " THOUSAND ".
          group = std::string(kTeens[static_cast<size_t>(p - 10)]) + (left == 2 ? " " : "");
          ++i;
        }
        break;
      }
      case 4:
        E = UnitsWord(c, "");
        break;
      case 3:
        D = UnitsWord(c, " HUNDRED ");
        break;
      case 1:
        B = UnitsWord(c, " ");
        break;
      default:
        break;  // no amount reaches ten millions: money texts stop at 9999999.99
    }
  }
  const std::string cents = CentsText(a.cents) + "/100";
  const bool none = H.empty() && G.empty() && F.empty() && E.empty() && D.empty() && C.empty() && B.empty();
  const std::string centsPart = none ? "ZERO AND " + cents : "AND " + cents;
  if (!E.empty())
    E += " THOUSAND ";
  else if (!F.empty())
    F += " THOUSAND ";
  else if (!G.empty())
    G += "THOUSAND ";  // G ends in the blank of " HUNDRED ": 100000 reads ONE HUNDRED THOUSAND
  return {H, G + F + E + D + C + B + centsPart};
}

}  // namespace fin
