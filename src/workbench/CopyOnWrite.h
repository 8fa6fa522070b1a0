#pragma once

#include <memory>
#include <mutex>

// Hand-over of column blocks between the thread that works on a table and the
// file writer. A step's snapshot shares the table's blocks instead of copying
// them; before writing a block in place, the table asks whether a snapshot
// still holds it. Both the question and the writer letting go of its snapshot
// happen under one lock, so the writer's last reads of a block happen before
// any write in place (the lock gives the ordering a bare reference count does
// not: its load is relaxed).
namespace CopyOnWrite {

std::mutex &handOverMutex();

// Whether anyone but `block`'s owner still holds it.
template <typename Pointer>
bool isShared(const Pointer &block)
{
    std::lock_guard lock(handOverMutex());
    return block.use_count() > 1;
}

// Lets go of a snapshot that may share blocks with a live table.
template <typename Snapshot>
void release(Snapshot &snapshot)
{
    std::lock_guard lock(handOverMutex());
    snapshot.reset();
}

} // namespace CopyOnWrite
