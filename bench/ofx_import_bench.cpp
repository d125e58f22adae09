// Reading an OFX statement of 1,000, 10,000 and 100,000 transactions: the
// time must grow with the file, not with its square.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "import/ofx_reader.h"

namespace {

using namespace fin;

// Builds an OFX statement as SGML text: header, sign-on and account blocks, one STMTTRN per
// transaction, then the list's close and a ledger balance. Months cycle 1 to 12 and days 1 to 28,
// so every date exists. For example, i = 13 gives DTPOSTED 20260214, TRNAMT -14.13, FITID T0000013
// and NAME SHOP NUMBER 13.
std::string BankStatement(int transactions) {
  std::string s =
      "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\nCHARSET:1252\r\n"
      "COMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n"
      "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS><DTSERVER>20261231<LANGUAGE>ENG"
      "</SONRS></SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>\r\n"
      "<STMTRS><CURDEF>USD<BANKACCTFROM><BANKID>111000025<ACCTID>987654<ACCTTYPE>CHECKING</BANKACCTFROM>\r\n"
      "<BANKTRANLIST><DTSTART>20260101<DTEND>20261231\r\n";
  // The formatted line holds its fixed tags plus numbers of at most seven digits, so it fits in
  // 256 bytes.
  char line[256];
  for (int i = 0; i < transactions; ++i) {
    std::snprintf(line, sizeof line,
                  "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>2026%02d%02d<TRNAMT>-%d.%02d<FITID>T%07d"
                  "<NAME>SHOP NUMBER %d<MEMO>card purchase</STMTTRN>\r\n",
                  1 + i % 12, 1 + i % 28, 1 + i % 500, i % 100, i, i % 97);
    s += line;
  }
  return s + "</BANKTRANLIST><LEDGERBAL><BALAMT>100.00<DTASOF>20261231</LEDGERBAL></STMTRS></STMTTRNRS>"
             "</BANKMSGSRSV1></OFX>\r\n";
}

void BM_ReadOfx(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  // The statement is built once, before the loop, so only ReadOfx is timed.
  const std::string bytes = BankStatement(n);
  for (auto _ : state) {
    Statement s = ReadOfx(bytes, "BENCH.OFX");
    // Each STMTTRN should give one line. Any other count fails the run, so a reader that drops
    // lines is not timed as if it were fast.
    if (static_cast<int>(s.lines.size()) != n) state.SkipWithError("lines lost");
    // Keeps the parsed statement from being optimised away.
    benchmark::DoNotOptimize(s);
  }
  // Items are transactions, so a reader that grows linearly shows about the same rate at all three
  // sizes.
  state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

// Each size is read once per run.
BENCHMARK(BM_ReadOfx)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
