#include "console/program.h"

#include "platform/errors.h"

namespace lumen {

using platform::RuntimeError;

Program::Program(platform::ConsoleBackend& console_, platform::Clock& clock_,
                 platform::ProgramStarter& starter_, HandOverBlock block_,
                 platform::FileSystem& files_)
    : block(std::move(block_)), console(console_), clock(clock_), starter(starter_),
      files(files_) {
  console.attach(&screen);
}

Program::~Program() {
  for (auto& ch : channels_) {
    if (!ch) continue;
    try {
      ch->close();
    } catch (...) {
      // Nothing to report to any more.
    }
    ch.reset();
  }
}

RecordFile& Program::open(int channel, const std::string& name, std::size_t recordLength) {
  close(channel);
  auto file = std::make_unique<RecordFile>(name, recordLength, files);
  RecordFile& ref = *file;
  channels_.at(static_cast<std::size_t>(channel)) = std::move(file);
  texts_[static_cast<std::size_t>(channel)] = nullptr;
  return ref;
}

RecordFile& Program::recordFile(int channel) {
  auto* f = dynamic_cast<RecordFile*>(channels_.at(static_cast<std::size_t>(channel)).get());
  if (f == nullptr) throw RuntimeError(platform::err::BadFileNumber);
  return *f;
}

TextChannel& Program::missingTextChannel(int channel) {
  // A channel outside 1 to 15 is out of range; an empty one or a record file is no stream.
  (void)channels_.at(static_cast<std::size_t>(channel));
  throw RuntimeError(platform::err::BadFileNumber);
}

void Program::setChannel(int channel, std::unique_ptr<Channel> ch) {
  close(channel);
  TextChannel* text = ch != nullptr ? ch->asText() : nullptr;
  channels_.at(static_cast<std::size_t>(channel)) = std::move(ch);
  texts_[static_cast<std::size_t>(channel)] = text;
}

bool Program::isOpen(int channel) const {
  return channels_.at(static_cast<std::size_t>(channel)) != nullptr;
}

void Program::close(int channel) {
  auto& ch = channels_.at(static_cast<std::size_t>(channel));
  if (!ch) return;
  // A close that fails (a printer job refused) keeps the channel, so the retry closes again.
  ch->close();
  ch.reset();
  texts_[static_cast<std::size_t>(channel)] = nullptr;
}

void Program::closeAll() {
  for (int c = 1; c < kChannels; ++c) close(c);
}

}  // namespace lumen
