/*
 * Builds the terminal machine: the console first, then keyboard and mouse over it, and a speaker
 * that rings the console's bell or flash.
 */
#include "platform/terminal_platform.h"

namespace fin {

TerminalPlatform::TerminalPlatform(TerminalPlatformOptions options)
    : console_(options.terminal),
      input_(console_),
      mouse_(input_),
      speaker_(clock_, [this] { console_.Bell(); }, [this] { console_.Flash(); }) {
  Keyboard* keyboard = &input_;
  Mouse* mouse = &mouse_;
  // A script takes over both keyboard and mouse; an empty one is still used when its end must end
  // the session.
  if (!options.script.empty() || options.afterScript == ScriptKeyboard::AtEnd::EndSession) {
    script_ = std::make_unique<ScriptKeyboard>(std::move(options.script), input_, mouse_, clock_, &console_,
                                               options.afterScript);
    keyboard = script_.get();
    mouse = script_.get();
  }
  platform_ = std::make_unique<Platform>(Platform{console_, *keyboard, *mouse, clock_, speaker_, printer_});
}

}  // namespace fin
