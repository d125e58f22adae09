/*
 * Saves the graph through the error handler's retry and composes the status-line message naming
 * both files and their directory.
 */
#include "shell/save_graph.h"

#include <cstdlib>
#include <filesystem>

#include "graphs/graph_pictures.h"
#include "shell/app.h"
#include "shell/transfer.h"

namespace fin {

std::string SaveGraph(App& app, const Framebuffer& fb) {
  const std::string dir = PictureDirectory(std::getenv("FINORAMA_PRINTER"), app.reportDir);
  SavedPictures saved;
  app.Retry([&] { saved = SaveGraphPictures(app.fs, dir, fb); });
  // The directory as a whole path: "." tells the user nothing.
  std::error_code ec;
  // A relative directory such as "." is shown as its full, normalized path. The raw text is kept
  // if that fails.
  std::string shown = std::filesystem::absolute(dir, ec).lexically_normal().string();
  if (ec || shown.empty()) shown = dir;
  if (shown.size() > 1 && shown.back() == '/') shown.pop_back();
  const std::string said = "The graph was saved as " + saved.png + " and " + saved.svg + " in ";
  // The path is shortened to fit in 78 columns, less the sentence and the final period.
  return said + PathForMessage(shown, 78 - said.size() - 1) + ".";
}

}  // namespace fin
