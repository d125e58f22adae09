#pragma once
// What a PDF file shows, read with poppler's pdftotext: every word with its
// page and box (in inches from the page's top left), the pages' sizes and the
// text of a page as laid out.

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "support/run_command.h"

namespace fin {

struct PdfWord {
  int page = 0;  // from 1
  double left = 0, top = 0, right = 0, bottom = 0;
  std::string text;
};

struct PdfPageSize {
  double width = 0, height = 0;  // inches
};

struct PdfContents {
  std::vector<PdfPageSize> pages;
  std::vector<PdfWord> words;

  // The words that are `text`, in reading order.
  std::vector<PdfWord> Find(const std::string& text) const {
    std::vector<PdfWord> found;
    for (const PdfWord& w : words)
      if (w.text == text) found.push_back(w);
    return found;
  }
};

inline PdfContents ReadPdf(const std::string& path) {
  PdfContents c;
  std::string html = RunCommand("pdftotext -bbox '" + path + "' - 2>/dev/null");
  static const std::regex kPage(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
  static const std::regex kWord(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  size_t at = 0;
  for (;;) {
    size_t nextPage = html.find("<page ", at);
    std::smatch m;
    std::string rest = html.substr(at, nextPage == std::string::npos ? std::string::npos : nextPage - at);
    for (auto it = std::sregex_iterator(rest.begin(), rest.end(), kWord); it != std::sregex_iterator(); ++it) {
      const std::smatch& w = *it;
      c.words.push_back({static_cast<int>(c.pages.size()), std::stod(w[1]) / 72, std::stod(w[2]) / 72,
                         std::stod(w[3]) / 72, std::stod(w[4]) / 72, w[5]});
    }
    if (nextPage == std::string::npos) break;
    std::string tag = html.substr(nextPage, 64);
    if (std::regex_search(tag, m, kPage)) c.pages.push_back({std::stod(m[1]) / 72, std::stod(m[2]) / 72});
    at = nextPage + 1;
  }
  return c;
}

// The text of page `page` (from 1) as pdftotext -layout sets it out.
inline std::string PdfPageText(const std::string& path, int page) {
  std::string p = std::to_string(page);
  return RunCommand("pdftotext -layout -f " + p + " -l " + p + " '" + path + "' - 2>/dev/null");
}

// A page rendered by pdftoppm -gray into a binary PGM file: its size and one
// byte a pixel, row by row (0 black, 255 white). Empty pixels when the file is
// not such a picture.
struct GrayPicture {
  int width = 0, height = 0;
  std::string pixels;
  unsigned char At(int x, int y) const { return static_cast<unsigned char>(pixels[static_cast<size_t>(y * width + x)]); }
  bool Dark(int x, int y) const { return At(x, y) < 128; }
};

inline GrayPicture ReadGrayPicture(const std::string& path) {
  GrayPicture g;
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int max = 0;
  in >> magic >> g.width >> g.height >> max;
  in.get();
  std::string pixels((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (magic == "P5" && g.width > 0 && g.height > 0 && pixels.size() == static_cast<size_t>(g.width * g.height))
    g.pixels = std::move(pixels);
  return g;
}

}  // namespace fin
