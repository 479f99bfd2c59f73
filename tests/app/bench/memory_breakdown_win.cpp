// The start-up benchmark's look inside a program's private memory: a DLL
// the benchmark loads into the running program (bench::TProgram::Breakdown),
// which, as it is loaded, walks the process's address space with
// VirtualQuery and sums the committed memory by kind (the heaps the process
// has, each thread's stack, the thread and process blocks, the images'
// written pages, mappings and the rest), each with the part of it that is
// resident and not shared (QueryWorkingSetEx), which is what the private
// bytes count. It writes what it found to "qm-memory-<process id>.txt" in
// the temporary folder: one "kind committed resident" line a kind, the
// largest other regions, the images with written pages, and the system's
// figure of the private bytes (under Wine this also holds what the Unix
// side of the process keeps, which no Windows view shows).
#include "classlib/os/win.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <psapi.h>
#include <tlhelp32.h>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

struct TSum {
    double Committed = 0, Resident = 0;
};

using TNtQueryInformationThread = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);

struct TThreadBasicInformation {
    LONG ExitStatus;
    void* TebBaseAddress;
    void* UniqueProcess;
    void* UniqueThread;
    ULONG_PTR AffinityMask;
    LONG Priority;
    LONG BasePriority;
};

void* AllocationBaseOf(const void* address) {
    MEMORY_BASIC_INFORMATION m{};
    return VirtualQuery(address, &m, sizeof m) ? m.AllocationBase : nullptr;
}

// The resident pages of [base, base + size) that no other process or file shares.
double ResidentPrivate(char* base, SIZE_T size) {
    SYSTEM_INFO si;
    GetSystemInfo(&si);
    const SIZE_T page = si.dwPageSize;
    std::vector<PSAPI_WORKING_SET_EX_INFORMATION> pages(size / page);
    for (size_t i = 0; i < pages.size(); ++i) pages[i].VirtualAddress = base + i * page;
    if (pages.empty() || !QueryWorkingSetEx(GetCurrentProcess(), pages.data(), DWORD(pages.size() * sizeof pages[0])))
        return -1;
    double resident = 0;
    for (auto& p : pages)
        if (p.VirtualAttributes.Valid && !p.VirtualAttributes.Shared) resident += double(page);
    return resident;
}

void Write() {
    // The heaps, by the allocations their blocks lie in.
    std::map<void*, std::string> kindOf;
    std::map<std::string, std::map<int, std::pair<int, double>>> blocks;
    std::vector<std::pair<double, std::string>> large;  // heap: size class: count, bytes
    std::vector<HANDLE> heaps(256);
    heaps.resize(GetProcessHeaps(DWORD(heaps.size()), heaps.data()));
    for (size_t i = 0; i < heaps.size(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, heaps[i] == GetProcessHeap() ? "heap %zu (process)" : "heap %zu", i);
        kindOf[AllocationBaseOf(heaps[i])] = name;
        if (!HeapLock(heaps[i])) continue;
        PROCESS_HEAP_ENTRY entry{};
        void* last = nullptr;
        while (HeapWalk(heaps[i], &entry)) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) {
                int bucket = 0;
                while ((DWORD(16) << bucket) < entry.cbData) ++bucket;
                auto& b = blocks[name][bucket];
                ++b.first;
                b.second += double(entry.cbData);
                if (entry.cbData >= 8192) {
                    char what[200];
                    int n = std::snprintf(what, sizeof what, "%s block of %lu bytes:", name, entry.cbData);
                    const auto* bytes = static_cast<const unsigned char*>(entry.lpData);
                    for (int k = 0; k < 48 && n < 190; ++k)
                        n += std::snprintf(what + n, sizeof what - n, " %02x", bytes[k]);
                    large.emplace_back(double(entry.cbData), what);
                }
            }
            void* base = AllocationBaseOf(entry.lpData);
            if (base && base != last) kindOf.emplace(base, name), last = base;
        }
        HeapUnlock(heaps[i]);
    }
    // The threads' stacks and blocks.
    auto query = reinterpret_cast<TNtQueryInformationThread>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationThread")));
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 te{};
    te.dwSize = sizeof te;
    int threads = 0;
    for (BOOL more = Thread32First(snapshot, &te); more; more = Thread32Next(snapshot, &te)) {
        if (te.th32OwnerProcessID != GetCurrentProcessId()) continue;
        HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, te.th32ThreadID);
        TThreadBasicInformation info{};
        if (thread && query && query(thread, 0, &info, sizeof info, nullptr) == 0 && info.TebBaseAddress) {
            auto* teb = static_cast<char*>(info.TebBaseAddress);
            ++threads;
            kindOf[AllocationBaseOf(teb)] = "thread and process blocks";
            // The stack: from its deallocation base (TEB + 0x1478 on x64) up to its base.
            void* deallocation = *reinterpret_cast<void**>(teb + (sizeof(void*) == 8 ? 0x1478 : 0xe0c));
            kindOf[AllocationBaseOf(deallocation)] = "thread stacks";
            kindOf[AllocationBaseOf(*reinterpret_cast<void**>(teb + 2 * sizeof(void*)))] = "thread stacks";
            kindOf.emplace(AllocationBaseOf(*reinterpret_cast<void**>(teb + (sizeof(void*) == 8 ? 0x60 : 0x30))),
                           "thread and process blocks");
        }
        if (thread) CloseHandle(thread);
    }
    CloseHandle(snapshot);

    // The DIB sections, found through the GDI handle table the process
    // block points to (an entry of 24 bytes: the object, the owner, the
    // handle's upper word and the type).
    std::map<std::string, int> objects;
    auto* peb = *reinterpret_cast<char**>(reinterpret_cast<char*>(NtCurrentTeb()) + 0x60);
    auto* table = *reinterpret_cast<unsigned char**>(peb + 0xf8);
    for (unsigned index = 0; table && index < 0x10000; ++index) {
        const unsigned char* entry = table + 24 * index;
        if (!entry[14]) continue;
        const auto upper = *reinterpret_cast<const USHORT*>(entry + 12);
        HGDIOBJ object = reinterpret_cast<HGDIOBJ>(ULONG_PTR(index | (ULONG(upper) << 16)));
        const DWORD type = GetObjectType(object);
        if (!type) continue;
        static const char* const typeNames[] = {
            "?",      "pen",      "brush",     "dc",      "metafile dc", "palette",       "font",        "bitmap",
            "region", "metafile", "memory dc", "ext pen", "enh. dc",     "enh. metafile", "colour space"};
        ++objects[type < 15 ? typeNames[type] : "?"];
        DIBSECTION dib{};
        BITMAP ddb{};
        if (type == OBJ_BITMAP && GetObjectA(object, sizeof dib, &dib) != sizeof dib &&
            GetObjectA(object, sizeof ddb, &ddb) == sizeof ddb) {
            char name[64];
            std::snprintf(name, sizeof name, "ddb %ldx%ldx%d", ddb.bmWidth, ddb.bmHeight, ddb.bmBitsPixel);
            ++objects[name];
        }
        if (type == OBJ_BITMAP && GetObjectA(object, sizeof dib, &dib) == sizeof dib && dib.dsBm.bmBits) {
            char name[64];
            std::snprintf(name, sizeof name, "DIB sections");
            kindOf[AllocationBaseOf(dib.dsBm.bmBits)] = name;
            std::snprintf(name, sizeof name, "dib %ldx%ldx%d", dib.dsBm.bmWidth, dib.dsBm.bmHeight,
                          dib.dsBm.bmBitsPixel);
            ++objects[name];
        }
    }

    std::map<std::string, TSum> kinds;
    std::map<std::string, TSum> images;
    std::vector<std::pair<double, std::string>> others;
    MEMORY_BASIC_INFORMATION m{};
    for (char* at = nullptr; VirtualQuery(at, &m, sizeof m); at = static_cast<char*>(m.BaseAddress) + m.RegionSize) {
        if (m.State != MEM_COMMIT) continue;
        const double resident = ResidentPrivate(static_cast<char*>(m.BaseAddress), m.RegionSize);
        std::string kind;
        if (m.Type == MEM_IMAGE) {
            char path[MAX_PATH] = "?";
            if (m.AllocationBase != &__ImageBase)
                GetModuleFileNameA(static_cast<HMODULE>(m.AllocationBase), path, MAX_PATH);
            else
                std::strcpy(path, "(the breakdown DLL itself)");
            const char* name = std::max(std::strrchr(path, '\\'), std::strrchr(path, '/'));
            TSum& s = images[name ? name + 1 : path];
            s.Committed += double(m.RegionSize);
            s.Resident += resident;
            kind = "images";
        } else if (m.Type == MEM_MAPPED) {
            kind = "mappings";
        } else {
            auto found = kindOf.find(m.AllocationBase);
            if (found != kindOf.end()) {
                kind = found->second;
            } else {
                kind = "other private";
                char what[96];
                std::snprintf(what, sizeof what, "%p %7.1f KB committed, protection %lx", m.BaseAddress,
                              double(m.RegionSize) / 1024, m.Protect);
                others.emplace_back(resident, what);
            }
        }
        TSum& s = kinds[kind];
        s.Committed += double(m.RegionSize);
        s.Resident += resident;
    }

    char path[MAX_PATH];
    GetTempPathA(MAX_PATH, path);
    const std::string file = std::string(path) + "qm-memory-" + std::to_string(GetCurrentProcessId()) + ".txt";
    FILE* out = std::fopen(file.c_str(), "w");
    if (!out) return;
    const double kb = 1.0 / 1024;
    TSum all;
    for (auto& [kind, s] : kinds) {
        if (kind == "images") continue;  // their written pages are listed below
        std::fprintf(out, "  %-28s %9.1f KB committed %9.1f KB resident\n", kind.c_str(), s.Committed * kb,
                     s.Resident * kb);
        all.Resident += s.Resident;
        all.Committed += kind == "mappings" ? 0 : s.Committed;
    }
    TSum& im = kinds["images"];
    std::fprintf(out, "  %-28s %9.1f KB resident (written or relocated pages)\n", "images", im.Resident * kb);
    all.Resident += im.Resident;
    std::fprintf(out, "  %-28s %9.1f KB committed %9.1f KB resident (images' written pages, mappings counted)\n",
                 "Windows view, private", all.Committed * kb, all.Resident * kb);
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    K32GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                            sizeof counters);
    const double system = double(counters.PrivateUsage ? counters.PrivateUsage : counters.PagefileUsage);
    std::fprintf(out, "  %-28s %9.1f KB (the rest, %.1f KB, is not in any Windows view)\n", "private bytes, system",
                 system * kb, (system - all.Resident) * kb);
    std::fprintf(out, "  threads %d; GDI objects:", threads);
    for (auto& [what, count] : objects) std::fprintf(out, " %s %d,", what.c_str(), count);
    std::fprintf(out, "\n");
    for (auto& [heap, sizes] : blocks) {
        std::fprintf(out, "    %s blocks in use:", heap.c_str());
        for (auto& [bucket, b] : sizes)
            std::fprintf(out, " <=%lu: %d (%.1f KB),", DWORD(16) << bucket, b.first, b.second / 1024);
        std::fprintf(out, "\n");
    }
    std::sort(large.rbegin(), large.rend());
    for (auto& [size, what] : large) std::fprintf(out, "    %s\n", what.c_str());
    std::sort(others.rbegin(), others.rend());
    for (size_t i = 0; i < others.size() && i < 8; ++i)
        std::fprintf(out, "    other: %7.1f KB resident at %s\n", others[i].first * kb, others[i].second.c_str());
    std::vector<std::pair<double, std::string>> written;
    for (auto& [name, s] : images)
        if (s.Resident > 0) written.emplace_back(s.Resident, name);
    std::sort(written.rbegin(), written.rend());
    for (size_t i = 0; i < written.size(); ++i)
        std::fprintf(out, "    image: %7.1f KB written in %s\n", written[i].first * kb, written[i].second.c_str());
    std::fclose(out);
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) Write();
    return TRUE;
}
