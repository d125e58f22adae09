#include "import/ofx_reader.h"

#include <libofx/libofx.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "base/text.h"
#include "import/statement_text.h"
#include "import/statement_values.h"

namespace fin {

namespace {

std::string_view TrimWhite(std::string_view s) {
  auto white = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0'; };
  while (!s.empty() && white(s.front())) s.remove_prefix(1);
  while (!s.empty() && white(s.back())) s.remove_suffix(1);
  return s;
}

bool EndsWithNoCase(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && Upper(s.substr(s.size() - tail.size())) == Upper(tail);
}

// A private temporary file, removed however the reading ends.
class TempFile {
 public:
  explicit TempFile(std::string_view bytes) {
    std::error_code ec;
    std::string dir = std::filesystem::temp_directory_path(ec).string();
    if (ec || dir.empty()) dir = "/tmp";
    path_ = dir + "/finorama-ofx-XXXXXX";
    int fd = ::mkstemp(path_.data());
    if (fd < 0) throw StatementError("No temporary file could be made to read the statement in.");
    size_t done = 0;
    while (done < bytes.size()) {
      ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) {
        ::close(fd);
        ::unlink(path_.c_str());
        throw StatementError("No temporary file could be written to read the statement in.");
      }
      done += static_cast<size_t>(n);
    }
    ::close(fd);
  }
  ~TempFile() { ::unlink(path_.c_str()); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

struct Reading {
  Statement st;
  bool sawStatement = false;
  int transactions = 0;
};

StatementDate LocalDate(time_t t) {
  struct tm tm {};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

std::string CheckText(const char* s) { return StatementTextToCp437(s); }

int OnTransaction(const struct OfxTransactionData d, void* data) {
  auto& r = *static_cast<Reading*>(data);
  StatementLine l;
  l.line = ++r.transactions;
  if (d.name_valid) l.payee = StatementTextToCp437(d.name);
  if (d.memo_valid) l.memo = StatementTextToCp437(d.memo);
  if (d.check_number_valid) l.check = CheckText(d.check_number);
  if (d.fi_id_valid) l.fitid = Trim(d.fi_id);
  if (!d.date_posted_valid) {
    l.problem = "No date posted.";
  } else {
    StatementDate date = LocalDate(d.date_posted);
    l.year = date.year;
    l.month = date.month;
    l.day = date.day;
  }
  if (l.problem.empty()) {
    if (!d.amount_valid || !std::isfinite(d.amount)) l.problem = "No amount.";
    else if (std::abs(d.amount) > kLargestStatementAmount) l.problem = "The amount is above 9999999.99.";
    else l.amount = std::round(d.amount * 100) / 100;
  }
  if (!l.problem.empty()) l.year = l.month = l.day = 0;
  r.st.lines.push_back(l);
  if (r.st.accountId.empty() && d.account_id_valid) r.st.accountId = Trim(d.account_id);
  return 0;
}

int OnStatement(const struct OfxStatementData d, void* data) {
  auto& r = *static_cast<Reading*>(data);
  r.sawStatement = true;
  if (d.account_id_valid) r.st.accountId = Trim(d.account_id);
  if (d.account_ptr && d.account_ptr->account_type_valid)
    r.st.accountKind = d.account_ptr->account_type == OfxAccountData::OFX_CREDITCARD ? StatementAccountKind::Card
                                                                                      : StatementAccountKind::Bank;
  if (d.ledger_balance_valid && std::isfinite(d.ledger_balance)) {
    r.st.hasBalance = true;
    r.st.balance = d.ledger_balance;
    if (d.ledger_balance_date_valid) r.st.balanceDate = DateText(LocalDate(d.ledger_balance_date));
  }
  return 0;
}

}  // namespace

bool LooksLikeOfx(std::string_view bytes) {
  std::string head = Upper(bytes.substr(0, 4096));
  return head.find("OFXHEADER") != std::string::npos || head.find("<OFX>") != std::string::npos;
}

Statement ReadOfx(std::string_view bytes, const std::string& name) {
  if (!LooksLikeOfx(bytes)) throw StatementError("The file " + name + " is not an OFX statement.");
  if (!EndsWithNoCase(TrimWhite(bytes), "</OFX>"))
    throw StatementError("The file " + name + " ends before its closing tags: the download may have been cut off.");
  // The library speaks on the console unless told not to.
  ofx_PARSER_msg = ofx_DEBUG_msg = ofx_DEBUG1_msg = ofx_DEBUG2_msg = ofx_DEBUG3_msg = ofx_DEBUG4_msg = ofx_DEBUG5_msg = 0;
  ofx_STATUS_msg = ofx_INFO_msg = ofx_WARNING_msg = ofx_ERROR_msg = 0;

  TempFile file(bytes);
  Reading reading;
  reading.st.format = StatementFormat::Ofx;
  LibofxContextPtr context = libofx_get_new_context();
  ofx_set_transaction_cb(context, OnTransaction, &reading);
  ofx_set_statement_cb(context, OnStatement, &reading);
  int status = libofx_proc_file(context, file.Path().c_str(), AUTODETECT);
  libofx_free_context(context);
  // The library's status also counts departures from the OFX DTD that banks
  // commonly make (a statement without its ledger balance); what was read is
  // used whenever a statement came through. A cut-off file was refused above.
  if (!reading.sawStatement && reading.transactions == 0)
    throw StatementError("The file " + name + (status != 0 ? " is not a statement LibOFX can read." : " holds no bank or card statement."));
  return reading.st;
}

}  // namespace fin
