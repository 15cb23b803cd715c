// The place editor's undo history: whole snapshots of the places, the
// present state kept when the first undo comes, later snapshots dropped by
// a new change, and the oldest dropped past the limit.

#include "gui/editor/PlacesWithUndo.h"

#include "logic/ListCount.h"
#include "vantr/IStream.h"
#include "vantr/MemBuf.h"
#include "vantr/OStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vantr::game::PlacesWithUndo;
using vantr::game::logic::Place;
using vantr::game::logic::PlacePosition;

// The document's places by id, e.g. "1 2".
std::string ids(const PlacesWithUndo& doc)
{
    std::string text;
    for (const Place& place : doc.places)
        text += (text.empty() ? "" : " ") + std::to_string(place.id);
    return text;
}

void add(PlacesWithUndo& doc, int id)
{
    doc.places.emplace_back(id, PlacePosition(0, 0, {float(id), 2.0f * float(id)}, id, true));
}

// Reads what a snapshot holds, through the document's own reader.
class SnapshotReader : public PlacesWithUndo
{
public:
    using PlacesWithUndo::read_state;
    using PlacesWithUndo::write_state;
};

TEST(PlacesWithUndo, TheSequenceOfTwoChangesUndoneAndRedone)
{
    PlacesWithUndo doc;
    EXPECT_FALSE(doc.can_undo());
    EXPECT_FALSE(doc.can_redo());

    doc.save_state();  // s0: before A
    EXPECT_TRUE(doc.can_undo());
    add(doc, 1);
    doc.save_state();  // s1: before B
    add(doc, 2);
    ASSERT_EQ(doc.snapshot_count(), 2u);

    struct Step
    {
        const char* what;
        void (PlacesWithUndo::*call)();
        std::string places;
        std::size_t snapshots;
        bool can_undo, can_redo;
    };
    const Step steps[] = {
        {"undo keeps the present as s2 and shows s1", &PlacesWithUndo::undo_state, "1", 3, true, true},
        {"undo shows s0", &PlacesWithUndo::undo_state, "", 3, false, true},
        {"redo shows s1", &PlacesWithUndo::redo_state, "1", 3, true, true},
        {"redo shows s2, the last", &PlacesWithUndo::redo_state, "1 2", 3, true, false},
    };
    for (const Step& step : steps) {
        (doc.*step.call)();
        EXPECT_EQ(ids(doc), step.places) << step.what;
        EXPECT_EQ(doc.snapshot_count(), step.snapshots) << step.what;
        EXPECT_EQ(doc.can_undo(), step.can_undo) << step.what;
        EXPECT_EQ(doc.can_redo(), step.can_redo) << step.what;
    }
    EXPECT_EQ(doc.places.back().m_obj_creation_data.positions.at(0).position().y, 4.0f) << "whole places come back";
}

TEST(PlacesWithUndo, AChangeAfterAnUndoDropsTheLaterSnapshotsAndKeepsTheShownOne)
{
    PlacesWithUndo doc;
    doc.save_state();
    add(doc, 1);
    doc.save_state();
    add(doc, 2);
    doc.undo_state();  // shows s1 ("1"), s2 kept
    ASSERT_TRUE(doc.can_redo());

    doc.save_state();  // before C: no new snapshot, s2 dropped
    EXPECT_EQ(doc.snapshot_count(), 2u);
    EXPECT_FALSE(doc.can_redo()) << "redo after a new change is impossible";
    add(doc, 3);
    doc.undo_state();
    EXPECT_EQ(ids(doc), "1") << "the state before C";
    doc.redo_state();
    EXPECT_EQ(ids(doc), "1 3");
}

TEST(PlacesWithUndo, TheHistoryKeepsTheLatestThousandSnapshots)
{
    PlacesWithUndo doc;
    for (int i = 0; i < 1001; ++i) {
        doc.save_state();
        add(doc, i);
    }
    EXPECT_EQ(doc.snapshot_count(), PlacesWithUndo::kMaxSnapshots);
    int undone = 0;
    while (doc.can_undo()) {
        doc.undo_state();
        ++undone;
    }
    // The first undo keeps the present state too, which drops one more.
    EXPECT_EQ(undone, 999);
    EXPECT_EQ(doc.places.size(), 2u) << "the first changes can no longer be undone";
}

TEST(PlacesWithUndo, ASnapshotCountAfterMinusTwoIsTheRealCountAndAShortOneKeepsWhatWasRead)
{
    SnapshotReader source;
    add(source, 7);
    add(source, 8);
    vantr::io::MemBuf written;
    {
        vantr::io::OStream out(&written);
        source.write_state(out);
    }
    std::string bytes;
    written.pubseekpos(0, std::ios_base::in);
    for (int c; (c = written.sbumpc()) != EOF;)
        bytes.push_back(char(c));
    ASSERT_GT(bytes.size(), 5u);

    // The same places with the count written as -2 and then 2.
    std::string long_form = bytes.substr(0, 1) + std::string("\xfe\xff\xff\xff", 4) + bytes.substr(1);
    vantr::io::MemBuf buffer;
    buffer.sputn(long_form.data(), std::streamsize(long_form.size()));
    buffer.pubseekpos(0, std::ios_base::in);
    SnapshotReader reader;
    vantr::io::IStream in(&buffer);
    in.exceptions(0);
    reader.read_state(in);
    EXPECT_EQ(ids(reader), "7 8");

    // Cut inside the second place: the first is kept.
    const std::string cut = bytes.substr(0, bytes.size() - 3);
    vantr::io::MemBuf short_buffer;
    short_buffer.sputn(cut.data(), std::streamsize(cut.size()));
    short_buffer.pubseekpos(0, std::ios_base::in);
    vantr::io::IStream short_in(&short_buffer);
    short_in.exceptions(0);
    reader.read_state(short_in);
    EXPECT_EQ(ids(reader), "7");
}

} // namespace
