// Pads, HID nodes and the mouse of the headless platform: what tests inject.

#include <algorithm>

#include "Core/Log.hpp"
#include "Platform/Headless/HeadlessPlatform.hpp"
#include "Platform/HidDescriptor.hpp"

namespace Platform {

namespace Headless {

// An out-of-range index is ignored and queues nothing; attaching an already attached pad
// overwrites its state and still queues an event.
void AttachPad(int32_t index, const PadState &pad)
{
    if (index < 0 || index >= PadCount)
        return;
    state.padAttached[index] = true;
    state.pads[index] = pad;
    PushEvent({EventPadsChanged});
}

void DetachPad(int32_t index)
{
    if (index < 0 || index >= PadCount)
        return;
    // Only the flag clears: pads[index] keeps its old contents, but GetPadState reports false
    // until the pad is attached again.
    state.padAttached[index] = false;
    PushEvent({EventPadsChanged});
}

uint32_t PlugHidNode(HidNode node)
{
    // Handles count up from 1 and are not reused until Reset restores nextHidHandle.
    node.handle = state.nextHidHandle++;
    state.hidNodes.push_back(node);
    PushEvent({EventPadsChanged});
    return node.handle;
}

void UnplugHidNode(uint32_t handle)
{
    auto &nodes = state.hidNodes;
    nodes.erase(std::remove_if(nodes.begin(), nodes.end(), [handle](const HidNode &node) { return node.handle == handle; }),
                nodes.end());
    // Removes every node with this handle; an unknown handle removes nothing but still queues
    // EventPadsChanged.
    PushEvent({EventPadsChanged});
}

void PushHidReport(uint32_t handle, const std::vector<uint8_t> &report)
{
    // A report for an unknown handle is dropped.
    for (HidNode &node : state.hidNodes) {
        if (node.handle == handle)
            node.reports.push_back(report);
    }
}

} // namespace Headless

using Headless::state;

bool StartInputDevices()
{
    return !state.hidFails;
}

bool GetPadState(int32_t index, PadState *pad)
{
    // A set padSource answers for every index, even out-of-range ones, and ignores padAttached.
    if (state.padSource)
        return state.padSource(index, pad);
    if (index < 0 || index >= PadCount || !state.padAttached[index])
        return false;
    *pad = state.pads[index];
    return true;
}

int32_t ListHidPads(HidPad *pads, int32_t capacity)
{
    if (state.hidFails)
        return -1;
    // Counts every openable game pad, including those past capacity, so a caller can tell the list
    // was cut: with three pads and capacity 2, two entries are filled and 3 is returned.
    int32_t count = 0;
    for (const Headless::HidNode &node : state.hidNodes) {
        HidDescriptorInfo info;
        // The result is ignored: a descriptor cut short still decides from the items read before
        // the cut.
        ReadHidDescriptor(node.descriptor.data(), (int32_t)node.descriptor.size(), &info);
        if (!info.gamePad)
            continue;
        if (!node.opens) {
            PrintLog(LogNormal, "HID: cannot open %s", node.name.c_str());
            continue;
        }
        if (count < capacity) {
            HidPad &pad = pads[count];
            pad = HidPad();
            pad.handle = node.handle;
            pad.vendorID = node.vendorID;
            pad.productID = node.productID;
            // std::string::copy writes no terminator and copies at most sizeof(name) - 1 bytes, so
            // the last byte keeps what the HidPad() reset left there.
            node.name.copy(pad.name, sizeof(pad.name) - 1);
        }
        ++count;
    }
    return count;
}

int32_t ReadHidReport(uint32_t handle, uint8_t *report, int32_t capacity)
{
    for (Headless::HidNode &node : state.hidNodes) {
        if (node.handle != handle)
            continue;
        if (node.reports.empty())
            return 0;
        HidDescriptorInfo info;
        ReadHidDescriptor(node.descriptor.data(), (int32_t)node.descriptor.size(), &info);
        // Only the newest pending report is delivered and older ones are discarded. It is copied
        // out first because clear() destroys the element that back() refers to.
        const std::vector<uint8_t> newest = node.reports.back();
        node.reports.clear();
        // Returns 0 when nothing is pending, -1 for an unknown handle, else the framed length.
        return FrameHidReport(info.reportIds, newest.data(), (int32_t)newest.size(), report, capacity);
    }
    return -1;
}

bool GetMousePosition(int32_t *x, int32_t *y)
{
    // A closed window answers false even when mouseSource is set.
    if (!state.windowOpen)
        return false;
    if (state.mouseSource)
        return state.mouseSource(x, y);
    *x = state.mouseX;
    *y = state.mouseY;
    return true;
}

void ShowCursor(bool visible)
{
    // Counts every call, even one that leaves visibility unchanged.
    state.cursorChanges++;
    state.cursorVisible = visible;
}

} // namespace Platform
