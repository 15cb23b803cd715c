#pragma once

// The stream forms of the shared-ownership handles. A RefsPtr is an object
// record for the object and a shared value record "long" for its count, so
// handles that share a block in the writer share one again in the reader.
// Standard shared pointers travel as the handle recorded for their object in
// the stream's BoostRegistry; a weak pointer as the shared pointer it locks.

#include "vantr/BoostRegistry.h"
#include "vantr/HandleReadGuard.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"
#include "vantr/Object.h"
#include "vantr/RefsIoFactory.h"
#include "vantr/RefsPtr.h"
#include "vantr/SharedPtrRefs.h"
#include "vantr/TextualErrorInfo.h"

#include <memory>
#include <string>
#include <type_traits>

namespace vantr::io {

// The factory name of the count of a handle.
inline const std::string& count_type_name()
{
    static const std::string name = "long";
    return name;
}

template <class T>
void write_handle(OStream& stream, const RefsPtr<T>& handle)
{
    write_object<T>(stream, handle.get());
    PtrRefs* block = handle.refs();
    if (!block || !handle) {
        stream.write_shared_value(nullptr, 4, count_type_name());
        return;
    }
    // The count goes out as 0: the reader's handles count themselves.
    const std::int32_t uses = block->use_count;
    block->use_count = 0;
    try {
        stream.write_shared_value(&block->use_count, 4, count_type_name());
    } catch (...) {
        block->use_count = uses;
        throw;
    }
    block->use_count = uses;
}

// Reads an object record as a T: none for a null record; an object of
// another class fails the stream.
template <class T>
T* read_object_as(IStream& stream, Object* object)
{
    if (!object)
        return nullptr;
    if (T* typed = dynamic_cast<T*>(object))
        return typed;
    stream.setstate(Stream::failbit, TextualErrorInfo("An object read is not of the class expected."));
    return nullptr;
}

// The address of the complete object, by which count blocks know what they own.
template <class T>
const void* complete_address(const T* object)
{
    if constexpr (std::is_polymorphic_v<T>)
        return object ? dynamic_cast<const void*>(object) : nullptr;
    else
        return object;
}

template <class T>
void read_handle(IStream& stream, RefsPtr<T>& handle)
{
    handle.reset();
    Object* read = stream.read_object();
    HandleReadGuard guard(stream, read);
    T* object = read_object_as<T>(stream, read);
    const void* whole = complete_address(object);
    stream::BoostRegistry& table = stream.boost_registry();
    // A new count block owns the object unless one already does.
    const RefsIoFactory<T> factory(object && !table.counted_by(whole) ? object : nullptr);
    auto* count = static_cast<std::int32_t*>(stream.read_shared_value(&factory));
    if (factory.gave_back())
        return;  // the count could not be read: the guard sees to the object
    PtrRefs* block = count ? PtrRefs::from_use_count(count) : nullptr;
    if (block && block->total_count == 0) {
        // A block made just now: what the stream held there is no count of ours.
        block->use_count = 0;
        if (block->owned())
            stream.note_count_owner(whole, block);
        else
            stream.keep_with_stream(block);  // its identity may come again
    }
    if (object && block && block->owned() == whole) {
        guard.settle();
        handle.assign(object, block);
        return;
    }
    if (object && block)
        stream.setstate(Stream::failbit, TextualErrorInfo("A count record belongs to another object."));
}

template <class T>
void write_handle(OStream& stream, const std::shared_ptr<T>& shared)
{
    if (!shared) {
        write_handle(stream, RefsPtr<T>());
        return;
    }
    stream::BoostRegistry& table = stream.boost_registry();
    const RefsPtr<void> recorded = table.find_refs(shared.get());
    if (recorded) {
        write_handle(stream, RefsPtr<T>(static_cast<T*>(recorded.get()), recorded.refs()));
        return;
    }
    const RefsPtr<T> made(shared.get(), new SharedPtrRefs(shared, complete_address(shared.get()), 0, 0));
    table.set(shared, made);
    write_handle(stream, made);
}

template <class T>
void read_handle(IStream& stream, std::shared_ptr<T>& shared)
{
    RefsPtr<T> handle;
    read_handle(stream, handle);
    if (!handle) {
        shared.reset();
        return;
    }
    stream::BoostRegistry& table = stream.boost_registry();
    if (std::shared_ptr<void> recorded = table.find_shared(handle.get())) {
        shared = std::static_pointer_cast<T>(recorded);
        return;
    }
    // The shared pointer owns a handle, so the object goes after the last
    // owner of either kind.
    shared = std::shared_ptr<T>(handle.get(), [owner = handle](T*) mutable { owner.reset(); });
    table.set(shared, handle);
}

template <class T>
void write_handle(OStream& stream, const std::weak_ptr<T>& weak)
{
    write_handle(stream, weak.lock());
}

template <class T>
void read_handle(IStream& stream, std::weak_ptr<T>& weak)
{
    std::shared_ptr<T> shared;
    read_handle(stream, shared);
    if (shared)
        stream.keep_alive_set().insert(shared);
    weak = shared;
}

} // namespace vantr::io
