#pragma once
// The help file: numbered topics, each beginning after a form-feed line, whose
// first line is the topic's title. The index is built once at start-up; a topic
// is read from the file when help is asked for.

#include <string>
#include <vector>

namespace fin {

constexpr int kMaxHelpTopics = 100;

struct HelpTopic {
  long offset = 0;   // byte position of the title line (the line after the marker)
  std::string name;  // the title, trimmed, letters after the first in lower case
};

struct HelpIndex {
  std::vector<HelpTopic> topics;  // topic n is topics[n - 1]
  int Count() const { return static_cast<int>(topics.size()); }
};

// Scans the help file. Throws AppError when the file is missing (53) or not
// valid help (more than 100 topics, or a last topic without its closing marker).
HelpIndex LoadHelpIndex(const std::string& path);

// The title and text lines of topic n (1-based), read from the file up to the
// next marker. Throws AppError when the file cannot be read; an unknown topic
// gives no lines.
std::vector<std::string> ReadHelpTopic(const std::string& path, const HelpIndex& index, int topic);

}  // namespace fin
