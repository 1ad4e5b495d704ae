// HID game pads through SDL's HID functions. On Linux those leave a device's usages empty, so
// whether a node is a game pad comes from its report descriptor in sysfs; the name text comes
// from the physical path, so it stays the same when the pad is plugged into the same port again.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Core/Log.hpp"
#include "Platform/HidDescriptor.hpp"
#include "Platform/SdlCore/SdlInput.hpp"

namespace Platform::Sdl {

namespace {

struct OpenNode {
    std::string path;
    SDL_hid_device *device = nullptr;
    bool reportIds = false;
    bool listed = false; // found by the latest enumeration
    HidPad pad = {};
};

std::vector<OpenNode> openNodes;
std::vector<std::string> unopenedPaths; // logged once each
uint32_t nextHandle = 1;
bool hidStarted = false;
Uint32 seenChangeCount = 0; // SDL's HID change count at the last enumeration

// The sysfs folder of a hidraw node ("/dev/hidraw3" -> "/sys/class/hidraw/hidraw3/device/");
// empty for other paths.
std::string SysfsFolder(const char *path)
{
    static const char prefix[] = "/dev/hidraw";
    if (!path || strncmp(path, prefix, sizeof(prefix) - 1) != 0)
        return std::string();
    return std::string("/sys/class/hidraw/") + (path + 5) + "/device/";
}

std::vector<uint8_t> ReadWholeFile(const std::string &path)
{
    std::vector<uint8_t> bytes;
    FILE *file = fopen(path.c_str(), "rb");
    if (!file)
        return bytes;
    uint8_t chunk[1024];
    size_t got = 0;
    while ((got = fread(chunk, 1, sizeof(chunk), file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    fclose(file);
    return bytes;
}

// A "KEY=value" line of the device's uevent file; empty when missing.
std::string UeventValue(const std::string &folder, const char *key)
{
    const std::vector<uint8_t> bytes = ReadWholeFile(folder + "uevent");
    const std::string text(bytes.begin(), bytes.end());
    const std::string wanted = std::string(key) + "=";
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        if (text.compare(at, wanted.size(), wanted) == 0)
            return text.substr(at + wanted.size(), end - at - wanted.size());
        at = end + 1;
    }
    return std::string();
}

// Whether the node is a game pad and numbers its reports.
bool DescribeNode(const SDL_hid_device_info &info, const std::string &folder, bool *reportIds)
{
    *reportIds = false;
    if (!folder.empty()) {
        const std::vector<uint8_t> descriptor = ReadWholeFile(folder + "report_descriptor");
        HidDescriptorInfo described;
        ReadHidDescriptor(descriptor.data(), (int32_t)descriptor.size(), &described);
        *reportIds = described.reportIds;
        return described.gamePad;
    }
    return info.usage_page == 1 && info.usage == 5;
}

void StableName(const SDL_hid_device_info &info, const std::string &folder, char (&name)[256])
{
    std::string where = folder.empty() ? std::string() : UeventValue(folder, "HID_PHYS");
    if (where.empty() && !folder.empty())
        where = UeventValue(folder, "HID_UNIQ");
    if (where.empty())
        where = info.path ? info.path : "";
    snprintf(name, sizeof(name), "hid:%04x:%04x:%s", (unsigned)info.vendor_id, (unsigned)info.product_id,
             where.c_str());
}

OpenNode *FindNode(const char *path)
{
    for (OpenNode &node : openNodes) {
        if (node.path == path)
            return &node;
    }
    return nullptr;
}

void OpenGamePad(const SDL_hid_device_info &info)
{
    const std::string folder = SysfsFolder(info.path);
    OpenNode node;
    if (!DescribeNode(info, folder, &node.reportIds))
        return;
    node.device = SDL_hid_open_path(info.path, 0);
    if (!node.device) {
        bool logged = false;
        for (const std::string &path : unopenedPaths)
            logged = logged || path == info.path;
        if (!logged) {
            PrintLog(LogNormal, "HID game pad %s could not be opened: %s", info.path, SDL_GetError());
            unopenedPaths.push_back(info.path);
        }
        return;
    }
    SDL_hid_set_nonblocking(node.device, 1);
    node.path = info.path;
    node.listed = true;
    node.pad.handle = nextHandle++;
    node.pad.vendorID = info.vendor_id;
    node.pad.productID = info.product_id;
    StableName(info, folder, node.pad.name);
    openNodes.push_back(node);
}

} // namespace

bool StartHid()
{
    if (!hidStarted)
        hidStarted = SDL_hid_init() == 0;
    return hidStarted;
}

int32_t ListHidPads(HidPad *pads, int32_t capacity)
{
    if (!hidStarted)
        return -1;
    for (OpenNode &node : openNodes)
        node.listed = false;
    seenChangeCount = SDL_hid_device_change_count();
    SDL_hid_device_info *list = SDL_hid_enumerate(0, 0);
    for (SDL_hid_device_info *info = list; info; info = info->next) {
        if (!info->path)
            continue;
        // A node with several collections is listed once per collection.
        if (OpenNode *node = FindNode(info->path))
            node->listed = true;
        else
            OpenGamePad(*info);
    }
    SDL_hid_free_enumeration(list);

    int32_t count = 0;
    for (size_t n = 0; n < openNodes.size();) {
        OpenNode &node = openNodes[n];
        if (!node.listed) {
            SDL_hid_close(node.device);
            openNodes.erase(openNodes.begin() + (std::ptrdiff_t)n);
            continue;
        }
        if (count < capacity)
            pads[count] = node.pad;
        ++count;
        ++n;
    }
    return count;
}

bool HidDevicesChanged()
{
    if (!hidStarted)
        return false;
    const Uint32 count = SDL_hid_device_change_count();
    if (count == seenChangeCount)
        return false;
    seenChangeCount = count;
    return true;
}

int32_t ReadHidReport(uint32_t handle, uint8_t *report, int32_t capacity)
{
    for (OpenNode &node : openNodes) {
        if (node.pad.handle != handle)
            continue;
        // Every pending report is read; the newest one counts.
        uint8_t newest[4096];
        uint8_t buffer[4096];
        int32_t newestSize = 0;
        for (;;) {
            const int got = SDL_hid_read(node.device, buffer, sizeof(buffer));
            if (got < 0)
                return -1;
            if (got == 0)
                break;
            memcpy(newest, buffer, (size_t)got);
            newestSize = got;
        }
        return newestSize ? FrameHidReport(node.reportIds, newest, newestSize, report, capacity) : 0;
    }
    return -1;
}

} // namespace Platform::Sdl
