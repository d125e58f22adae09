#pragma once
// "finorama import --data DIR --account CODE [--format ofx|qif|csv]
// [--dates mdy|dmy] [--dry-run] [--skip-unplaced] FILE": a statement brought
// into a data directory without the screen, with the rules, the OFX account
// match and the CSV columns stored by earlier imports. Today's month is the
// month of the directory's last run, as the program left it.

#include <ostream>
#include <string>
#include <vector>

#include "import/statement.h"
#include "import/statement_values.h"

namespace fin {

// The format a file's name or first bytes say.
StatementFormat GuessStatementFormat(const std::string& path, std::string_view bytes);

// `args` are the words after "import". Exit codes: 0 done (or, with
// --dry-run, every line could be placed; or --help), 1 the data or the file
// could not be read, the import failed (nothing recorded), or the listing
// could not be written (the error output says whether the lines were
// recorded), 2 the command line was wrong, 4 some line could not be placed
// and nothing was recorded.
int RunImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace fin
