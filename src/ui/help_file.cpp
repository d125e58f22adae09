/*
 * Indexes a help file whose topics are separated by marker lines that begin with a form feed, then
 * reads one topic back by seeking to the byte offset saved for it. The offsets describe the file
 * exactly as it was indexed.
 */
#include "ui/help_file.h"

#include <cerrno>
#include <fstream>

#include "base/error.h"
#include "base/text.h"

namespace fin {
namespace {

// Drops a trailing carriage return, so files with CRLF line ends read the same as files with LF.
bool ReadLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

std::string TopicName(const std::string& title) {
  std::string t = Trim(title);
  if (t.size() > 1) t = t.substr(0, 1) + Lower(t.substr(1));
  return t;
}

std::ifstream Open(const std::string& path) {
  // Binary mode keeps tellg offsets equal to byte positions for seekg. A failed open that leaves
  // errno unset is reported as ENOENT.
  std::ifstream in(path, std::ios::binary);
  if (!in) ThrowErrno(errno ? errno : ENOENT, "help file " + path);
  return in;
}

}  // namespace

HelpIndex LoadHelpIndex(const std::string& path) {
  std::ifstream in = Open(path);
  // Every topic begins after a marker line and ends at the next one, so the
  // file's last marker closes the last topic and opens none.
  struct Line {
    long offset;
    std::string text;
  };
  std::vector<Line> lines;
  std::string text;
  // offset is where each line starts: 0 for the first line, then tellg after each read.
  for (long offset = 0; ReadLine(in, text); offset = static_cast<long>(in.tellg())) lines.push_back({offset, text});
  std::vector<size_t> markers;
  for (size_t i = 0; i < lines.size(); ++i)
    if (!lines[i].text.empty() && lines[i].text[0] == '\f') markers.push_back(i);
  HelpIndex index;
  if (markers.empty()) return index;
  for (size_t i = markers.back() + 1; i < lines.size(); ++i)
    if (!Trim(lines[i].text).empty())
      throw AppError(err::kInputPastEnd, "help file " + path + ": the last topic has no closing marker");
  if (markers.size() - 1 > static_cast<size_t>(kMaxHelpTopics))
    throw AppError(err::kBadRecordNumber, "help file " + path + " has more than 100 topics");
  for (size_t m = 0; m + 1 < markers.size(); ++m) {
    size_t title = markers[m] + 1;
    HelpTopic topic;
    topic.offset = lines[title].offset;
    // For an empty topic (two adjacent markers) the name stays empty, and the offset is that of
    // the next marker, so ReadHelpTopic returns no lines for it.
    if (title != markers[m + 1]) topic.name = TopicName(lines[title].text);
    index.topics.push_back(topic);
  }
  return index;
}

std::vector<std::string> ReadHelpTopic(const std::string& path, const HelpIndex& index, int topic) {
  std::vector<std::string> lines;
  if (topic < 1 || topic > index.Count()) return lines;
  std::ifstream in = Open(path);
  in.seekg(index.topics[static_cast<size_t>(topic - 1)].offset);
  std::string line;
  while (ReadLine(in, line) && (line.empty() || line[0] != '\f')) lines.push_back(line);
  return lines;
}

}  // namespace fin
