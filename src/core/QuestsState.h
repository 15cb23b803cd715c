#pragma once

namespace vantr::io {
class IStream;
class OStream;
}

namespace vantr::lumora::quests {

class QuestMap;

// The quests with their state, texts and dialogues in an object stream.
void write_quests_state(io::OStream& stream, const QuestMap& map);
// Replaces the map by the quests read; a damaged stream fails the stream and
// keeps the quests read whole before the fault.
void read_quests_state(io::IStream& stream, QuestMap& map);

} // namespace vantr::lumora::quests
