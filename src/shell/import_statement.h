#pragma once
// "Import statement..." of the File menu: a bank or card statement read from a
// file, its lines reviewed in a list and recorded, all of them or none.

namespace fin {

class App;

void ImportStatement(App& app);

}  // namespace fin
