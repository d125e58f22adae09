/*
 * Draws laid-out printed pages into a PDF held in memory. PdfDocument creates a cairo PDF surface
 * whose bytes stream through Append into a string. On each page it draws the bit images first and
 * then the text runs over them, in black. Positions come in inches and are multiplied by 72 to
 * give PDF points. Cairo errors become AppError through Fail, and the unique_ptr deleters release
 * the surface and context even when Fail throws.
 */
#include "platform/pdf_pages.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <memory>
#include <vector>

#include "base/error.h"
#include "platform/cp437.h"

namespace fin {

namespace {

constexpr double kPoints = 72;  // per inch
// The font size of a line of 6 per inch; its height gives the glyphs' size,
// its width is stretched to the pitch.
constexpr double kFontSize = 12;
// The baseline below the top of a character cell.
constexpr double kBaseline = 0.125;
// The advance of the monospaced font, in ems.
constexpr double kFontAdvance = 0.6;
constexpr const char* kFont = "DejaVu Sans Mono";

[[noreturn]] void Fail(cairo_status_t status) {
  throw AppError(err::kDeviceFault, std::string("PDF drawing failed: ") + cairo_status_to_string(status));
}

// This is the cairo write callback. The closure is the std::string that PdfDocument passes, each
// chunk is appended to it, and no error is ever reported.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

struct SurfaceFree {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextFree {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;
using Context = std::unique_ptr<cairo_t, ContextFree>;

void DrawText(cairo_t* cr, const PrintedText& run) {
  if (run.text.empty()) return;
  cairo_select_font_face(cr, kFont, run.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                         run.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_matrix_t size;
  // The x scale widens the em so that the font's 0.6 em advance equals the run's pitch. At a pitch
  // of 0.1 inch that is 0.1 * 72 / 0.6 = 12 points, while the y scale stays at 12 points.
  cairo_matrix_init_scale(&size, run.pitch * kPoints / kFontAdvance, kFontSize);
  cairo_set_font_matrix(cr, &size);
  cairo_scaled_font_t* font = cairo_get_scaled_font(cr);

  // One glyph per character, each at its place in the line.
  std::string utf8;
  std::vector<cairo_glyph_t> glyphs;
  std::vector<cairo_text_cluster_t> clusters;
  const double baseline = (run.y + kBaseline) * kPoints;
  for (size_t i = 0; i < run.text.size(); ++i) {
    std::string one;
    AppendUtf8(one, run.text[i]);
    cairo_glyph_t* g = nullptr;
    int n = 0;
    // A character that cairo cannot map is skipped, but i still counts it, so the characters after
    // it keep their columns.
    if (cairo_scaled_font_text_to_glyphs(font, 0, 0, one.data(), static_cast<int>(one.size()), &g, &n, nullptr,
                                         nullptr, nullptr) != CAIRO_STATUS_SUCCESS)
      continue;
    for (int k = 0; k < n; ++k)
      glyphs.push_back({g[k].index, (run.x + run.pitch * static_cast<double>(i)) * kPoints, baseline});
    cairo_glyph_free(g);
    // Each cluster ties one character's UTF-8 bytes to its glyphs, so the PDF text can be selected
    // as the original characters.
    clusters.push_back({static_cast<int>(one.size()), n});
    utf8 += one;
  }
  cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), glyphs.data(),
                         static_cast<int>(glyphs.size()), clusters.data(), static_cast<int>(clusters.size()),
                         cairo_text_cluster_flags_t(0));
}

void DrawImage(cairo_t* cr, const PrintedImage& img) {
  if (img.columns <= 0 || img.rows <= 0) return;
  // The A8 surface holds one alpha byte per dot, 255 where a dot printed. It is used as a mask, so
  // the dots take the current black source.
  Surface dots(cairo_image_surface_create(CAIRO_FORMAT_A8, img.columns, img.rows));
  if (cairo_surface_status(dots.get()) != CAIRO_STATUS_SUCCESS) Fail(cairo_surface_status(dots.get()));
  // Cairo needs a flush before its pixel data is written directly, and mark_dirty afterwards.
  cairo_surface_flush(dots.get());
  unsigned char* data = cairo_image_surface_get_data(dots.get());
  const int stride = cairo_image_surface_get_stride(dots.get());
  for (int r = 0; r < img.rows; ++r)
    for (int c = 0; c < img.columns; ++c)
      data[r * stride + c] = img.dots[static_cast<size_t>(r) * static_cast<size_t>(img.columns) +
                                      static_cast<size_t>(c)]
                                 ? 255
                                 : 0;
  cairo_surface_mark_dirty(dots.get());

  cairo_save(cr);
  cairo_translate(cr, img.x * kPoints, img.y * kPoints);
  // After this scale one surface pixel covers one dot, so a 60 dpi dot is 72/60 = 1.2 points wide.
  // Nearest filtering keeps the dots as hard-edged squares.
  cairo_scale(cr, img.dotWidth * kPoints, img.dotHeight * kPoints);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(dots.get());
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  cairo_mask(cr, pattern);
  cairo_pattern_destroy(pattern);
  cairo_restore(cr);
}

}  // namespace

std::string PdfDocument(const PrintedPages& pages) {
  std::string pdf;
  {
    Surface surface(
        cairo_pdf_surface_create_for_stream(Append, &pdf, pages.width * kPoints, pages.height * kPoints));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) Fail(cairo_surface_status(surface.get()));
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "FINORAMA");
    Context cr(cairo_create(surface.get()));
    const size_t count = std::max<size_t>(pages.pages.size(), 1);
    for (size_t p = 0; p < count; ++p) {
      if (p < pages.pages.size()) {
        cairo_set_source_rgb(cr.get(), 0, 0, 0);
        for (const PrintedImage& img : pages.pages[p].images) DrawImage(cr.get(), img);
        for (const PrintedText& run : pages.pages[p].text) DrawText(cr.get(), run);
      }
      cairo_show_page(cr.get());
    }
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) Fail(cairo_status(cr.get()));
    // The context is destroyed before the surface is finished. Finishing writes the rest of the
    // PDF through Append, and the inner block ends the surface's life before pdf is returned.
    cr.reset();
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) Fail(cairo_surface_status(surface.get()));
  }
  return pdf;
}

std::string PrinterStreamPdf(JobKind kind, std::string_view bytes, int firstLabel) {
  return PdfDocument(LayOutPages(kind, bytes, firstLabel));
}

}  // namespace fin

// Fontconfig, which cairo finds its fonts through, keeps its configuration to
// the end of the process without freeing it; under the leak checker of the
// sanitizer builds that is not a leak of ours.
#if defined(__SANITIZE_ADDRESS__)
#define FINORAMA_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FINORAMA_LEAK_CHECKED 1
#endif
#endif
#ifdef FINORAMA_LEAK_CHECKED
// The sanitizer runtime looks up this function by name and reads its text as a list of leak
// suppressions, one per line.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
