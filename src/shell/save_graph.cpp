#include "shell/save_graph.h"

#include <cstdlib>

#include "graphs/graph_pictures.h"
#include "shell/app.h"
#include "shell/transfer.h"

namespace fin {

std::string SaveGraph(App& app, const Framebuffer& fb) {
  const std::string dir = PictureDirectory(std::getenv("FINORAMA_PRINTER"), app.reportDir);
  SavedPictures saved;
  app.Retry([&] { saved = SaveGraphPictures(app.fs, dir, fb); });
  const std::string said = "The graph was saved as " + saved.png + " and " + saved.svg + " in ";
  return said + PathForMessage(dir, 78 - said.size() - 1) + ".";
}

}  // namespace fin
