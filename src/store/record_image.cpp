/*
 * Holds a record file's bytes with a fixed record length. Offset turns a 1-based record number
 * into a byte offset and rejects numbers outside 1 to kMaxRecord. Get and Put then copy
 * record-sized windows: Get pads past the end with zero bytes, and Put grows the image. The free
 * functions encode and decode the fields inside a record: 16-bit little-endian integers, 8-byte
 * little-endian doubles and fixed-width text.
 */
#include "store/record_image.h"

#include <algorithm>
#include <bit>

#include "base/error.h"

namespace fin {

namespace {

// Record numbers beyond this are refused rather than allocating a huge image.
constexpr int kMaxRecord = 1 << 20;

}  // namespace

RecordImage::RecordImage(std::string bytes, size_t recordLength) : bytes_(std::move(bytes)), length_(recordLength) {}

// A trailing partial record is not counted. For example, 130 bytes with 53-byte records give 2.
int RecordImage::WholeRecords() const { return static_cast<int>(std::min<size_t>(bytes_.size() / length_, kMaxRecord)); }

size_t RecordImage::Offset(int record) const {
  if (record < 1 || record > kMaxRecord)
    throw AppError(err::kBadRecordNumber, "Record number " + std::to_string(record) + " is out of range.");
  // For example, record 3 with 53-byte records starts at byte 106.
  return static_cast<size_t>(record - 1) * length_;
}

std::string RecordImage::Get(int record) const {
  size_t at = Offset(record);
  std::string out(length_, '\0');
  // A final partial record gives the bytes present, with the rest left as zero bytes.
  if (at < bytes_.size()) std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at), std::min(length_, bytes_.size() - at), out.begin());
  return out;
}

void RecordImage::Put(int record, std::string_view bytes) {
  size_t at = Offset(record);
  size_t n = std::min(bytes.size(), length_);
  // A record written beyond the end extends the file by the whole record.
  if (bytes_.size() < at + length_) bytes_.resize(at + length_, '\0');
  std::copy_n(bytes.begin(), n, bytes_.begin() + static_cast<std::ptrdiff_t>(at));
}

int RecordImage::GetCount(int record) const { return FieldInt(Get(record), 0); }

void RecordImage::PutCount(int record, int count) { Put(record, IntField(count)); }

int FieldInt(std::string_view record, size_t offset) {
  if (offset + 2 > record.size()) return 0;
  auto lo = static_cast<uint8_t>(record[offset]);
  auto hi = static_cast<uint8_t>(record[offset + 1]);
  // The cast to int16_t keeps the sign: lo 0xFF and hi 0xFF give -1.
  return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
}

std::string IntField(int value) {
  // Out-of-range values saturate: 40000 is written as 32767 and -40000 as -32768.
  auto v = static_cast<uint16_t>(static_cast<int16_t>(std::clamp(value, -32768, 32767)));
  return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8), ' '};
}

double FieldReal(std::string_view record, size_t offset) {
  if (offset + 8 > record.size()) return 0;
  uint64_t bits = 0;
  // Bytes are read from the highest offset down, so record[offset] ends up as the low byte.
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | static_cast<uint8_t>(record[offset + static_cast<size_t>(i)]);
  return std::bit_cast<double>(bits);
}

std::string RealField(double value) {
  auto bits = std::bit_cast<uint64_t>(value);
  std::string out(8, '\0');
  for (size_t i = 0; i < 8; ++i) out[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
  return out;
}

std::string FieldText(std::string_view record, size_t offset, size_t n) {
  std::string out(n, '\0');
  // Bytes past the record's end come back as zero bytes, so the result is always n long.
  if (offset < record.size()) std::copy_n(record.begin() + static_cast<std::ptrdiff_t>(offset), std::min(n, record.size() - offset), out.begin());
  return out;
}

}  // namespace fin
