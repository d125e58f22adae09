// A printer job's bytes laid out as pages: the first byte picks the job's kind
// and the first label's place, the rest is the stream.
#include "fuzz_support.h"
#include "platform/pdf_pages.h"
#include "platform/printed_pages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fin;
  if (size == 0) return 0;
  const JobKind kinds[] = {JobKind::Report, JobKind::Graph, JobKind::Check, JobKind::Envelope, JobKind::Label};
  const JobKind kind = kinds[data[0] % 5];
  const std::string bytes = fuzz::Bytes(data + 1, size - 1);
  PrintedPages pages = LayOutPages(kind, bytes, data[0] / 5);
  fuzz::Check(pages.pages.size() <= bytes.size() + 1, "no more pages than bytes");
  for (const PrintedPage& page : pages.pages)
    for (const PrintedImage& img : page.images)
      fuzz::Check(img.dots.size() == static_cast<size_t>(img.columns) * static_cast<size_t>(img.rows),
                  "an image holds its dots");
  if (bytes.size() < 512) fuzz::Check(PdfDocument(pages).rfind("%PDF-", 0) == 0, "a PDF document");
  return 0;
}
