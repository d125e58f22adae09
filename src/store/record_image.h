#pragma once
// A record file held in memory: fixed-length records numbered from 1, no
// header. Reading a record beyond the end gives code-0 bytes; writing one
// extends the image. An image is never shortened, so records after a table's
// end stay as they were. Storing writes the whole image at once.

#include <cstdint>
#include <string>
#include <string_view>

namespace fin {

class RecordImage {
 public:
  RecordImage(std::string bytes, size_t recordLength);

  size_t RecordLength() const { return length_; }
  // Records wholly inside the image: a count can only vouch for these.
  int WholeRecords() const;

  std::string Get(int record) const;
  // Writes `bytes` (at most a record long) at the start of the record, leaving
  // the record's later bytes as they were.
  void Put(int record, std::string_view bytes);

  // A count record: the integer in its first two bytes. Writing one sets its
  // first three bytes (the integer field) and keeps the rest.
  int GetCount(int record) const;
  void PutCount(int record, int count);

  const std::string& Bytes() const { return bytes_; }

 private:
  size_t Offset(int record) const;
  std::string bytes_;
  size_t length_;
};

// Field encodings of the record files.
int FieldInt(std::string_view record, size_t offset);         // 2-byte little-endian signed
std::string IntField(int value);                              // 3 bytes: the integer and a blank; clamped to 16 bits
double FieldReal(std::string_view record, size_t offset);     // 8-byte little-endian IEEE double
std::string RealField(double value);
std::string FieldText(std::string_view record, size_t offset, size_t n);

}  // namespace fin
