#pragma once
// Printed pages drawn into a PDF document with cairo: the text in a
// monospaced font, each character at its own place so that the columns stand
// as the printer's pitch puts them, bit images as images of their dots.

#include <string>
#include <string_view>

#include "platform/devices.h"
#include "platform/printed_pages.h"

namespace fin {

// The bytes of the PDF document; throws AppError (device fault) when cairo fails.
std::string PdfDocument(const PrintedPages& pages);

// The PDF of a job of printer bytes: LayOutPages, then PdfDocument. A job that
// prints nothing gives one empty page.
std::string PrinterStreamPdf(JobKind kind, std::string_view bytes, int firstLabel = 0);

}  // namespace fin
