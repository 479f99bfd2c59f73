// TCustomIniFile, TMemIniFile and TIniFile.
#include "classlib/core/inifiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "classlib/core/scopes.h"
#include "classlib/core/sysutils.h"

// ---- TCustomIniFile --------------------------------------------------------------

int TCustomIniFile::ReadInteger(const String& section, const String& ident, int defaultValue) {
    return StrToIntDef(ReadString(section, ident, String()), defaultValue);
}

void TCustomIniFile::WriteInteger(const String& section, const String& ident, int value) {
    WriteString(section, ident, IntToStr(value));
}

bool TCustomIniFile::ReadBool(const String& section, const String& ident, bool defaultValue) {
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const String& section, const String& ident, bool value) {
    WriteString(section, ident, value ? "1" : "0");
}

double TCustomIniFile::ReadFloat(const String& section, const String& ident, double defaultValue) {
    String s = ReadString(section, ident, String());
    double v;
    return !s.empty() && TryStrToFloat(s, v) ? v : defaultValue;
}

void TCustomIniFile::WriteFloat(const String& section, const String& ident, double value) {
    WriteString(section, ident, FloatToStr(value));
}

TDateTime TCustomIniFile::ReadDate(const String& section, const String& ident, TDateTime defaultValue) {
    String s = ReadString(section, ident, String());
    TDateTime v;
    return !s.empty() && TryStrToDate(s, v) ? v : defaultValue;
}

TDateTime TCustomIniFile::ReadDateTime(const String& section, const String& ident, TDateTime defaultValue) {
    String s = ReadString(section, ident, String());
    TDateTime v;
    return !s.empty() && TryStrToDateTime(s, v) ? v : defaultValue;
}

TDateTime TCustomIniFile::ReadTime(const String& section, const String& ident, TDateTime defaultValue) {
    String s = ReadString(section, ident, String());
    TDateTime v;
    return !s.empty() && TryStrToTime(s, v) ? v : defaultValue;
}

void TCustomIniFile::WriteDate(const String& section, const String& ident, TDateTime value) {
    WriteString(section, ident, DateToStr(value));
}

void TCustomIniFile::WriteDateTime(const String& section, const String& ident, TDateTime value) {
    WriteString(section, ident, DateTimeToStr(value));
}

void TCustomIniFile::WriteTime(const String& section, const String& ident, TDateTime value) {
    WriteString(section, ident, TimeToStr(value));
}

bool TCustomIniFile::SectionExists(const String& section) {
    TStringList keys;
    ReadSection(section, &keys);
    return keys.Count() > 0;
}

bool TCustomIniFile::ValueExists(const String& section, const String& ident) {
    TStringList keys;
    ReadSection(section, &keys);
    return keys.IndexOf(ident) >= 0;
}

// ---- Names ----------------------------------------------------------------------------

namespace {

// Each byte with ASCII letters folded to upper case, read from a table so
// that folding a name takes no comparison per byte.
struct TFoldTable {
    unsigned char Folded[256];
    constexpr TFoldTable() : Folded() {
        for (int c = 0; c < 256; ++c) Folded[c] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    }
};
constexpr TFoldTable FoldTable;

inline unsigned char Folded(char c) { return FoldTable.Folded[static_cast<unsigned char>(c)]; }

}  // namespace

size_t TIniNameHash::operator()(const String& name) const {
    // FNV-1a over the bytes as compared.
    size_t h = 14695981039346656037ull;
    if (CaseSensitive) {
        for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    } else {
        for (char c : name) h = (h ^ Folded(c)) * 1099511628211ull;
    }
    return h;
}

bool TIniNameEqual::operator()(const String& a, const String& b) const {
    if (a.size() != b.size()) return false;
    // Most names are looked up as they are spelt.
    if (std::memcmp(a.data(), b.data(), a.size()) == 0) return true;
    if (CaseSensitive) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Folded(a[i]) != Folded(b[i])) return false;
    return true;
}

// ---- TMemIniFile -------------------------------------------------------------------

// A section's lines, and where the first key of each name is: the line
// of the first key of each name, the names compared as SameText compares
// them. The places are worked out at the first
// look-up and kept while lines are only added or replaced by a line of
// the same name; a deleted line makes them be worked out again.
class TMemIniFile::TSection : public TStringList {
public:
    // Adds a line at the end.
    void AddLine(const String& line) {
        int index = Add(line);
        if (FIndexed) Place(line, index);
    }
    // Deletes a line.
    void DeleteLine(int index) {
        Delete(index);
        FIndexed = false;
    }
    // The line of the first key named name, in any case; -1 when none.
    int FirstKey(const String& name) {
        Index();
        auto it = FKeyLines.find(name);
        return it == FKeyLines.end() ? -1 : it->second;
    }
    // True when a line holds a key ("=" in it).
    bool HasKeys() {
        Index();
        return !FKeyLines.empty();
    }

private:
    void Index() {
        if (FIndexed) return;
        FKeyLines.clear();
        const int n = Count();
        for (int i = 0; i < n; ++i) Place(Get(i), i);
        FIndexed = true;
    }
    void Place(const String& line, int index) {
        size_t p = line.find('=');
        if (p != String::npos) FKeyLines.try_emplace(line.substr(0, p), index);
    }

    std::unordered_map<String, int, TIniNameHash, TIniNameEqual> FKeyLines;
    bool FIndexed = false;
};

TMemIniFile::TMemIniFile(const String& fileName) : TCustomIniFile(fileName) {
    FSections.SetOwnsObjects(true);
    LoadValues();
}

TMemIniFile::~TMemIniFile() = default;

TMemIniFile::TSection* TMemIniFile::Section(const String& section) const {
    if (!FSectionPlacesValid) {
        FSectionPlaces.clear();
        for (int i = 0; i < FSections.Count(); ++i) FSectionPlaces.try_emplace(FSections[i], i);
        FSectionPlacesValid = true;
    }
    auto it = FSectionPlaces.find(section);
    return it == FSectionPlaces.end() ? nullptr : static_cast<TSection*>(FSections.Objects(it->second));
}

TMemIniFile::TSection* TMemIniFile::NewSection(const String& section) {
    auto* keys = new TSection;
    keys->SetCaseSensitive(FCaseSensitive);
    int index = FSections.AddObject(section, keys);
    if (FSectionPlacesValid) FSectionPlaces.try_emplace(section, index);
    return keys;
}

int TMemIniFile::KeyLine(TSection* keys, const String& ident) const {
    // A case-sensitive INI compares the names as they are spelt.
    return FCaseSensitive ? keys->IndexOfName(ident) : keys->FirstKey(ident);
}

void TMemIniFile::LoadValues() {
    if (FFileName.empty()) {
        Clear();
        return;
    }
    // A missing file is an empty INI; any other failure to read it raises.
    errno = 0;
    std::FILE* probe = std::fopen(FFileName.c_str(), "rb");
    if (!probe && errno == ENOENT) {
        Clear();
        return;
    }
    if (probe) std::fclose(probe);
    TStringList lines;
    lines.LoadFromFile(FFileName);
    SetStrings(&lines);
}

void TMemIniFile::Clear() {
    FSections.Clear();
    FSectionPlaces.clear();
    FSectionPlacesValid = true;
}

void TMemIniFile::GetStrings(TStrings* list) {
    TUpdateScope update(*list);
    list->Clear();
    for (int i = 0; i < FSections.Count(); ++i) {
        list->Add(String("[").append(FSections[i]).append("]"));
        auto* keys = static_cast<TStringList*>(FSections.Objects(i));
        for (int k = 0; k < keys->Count(); ++k) list->Add((*keys)[k]);
        list->Add(String());
    }
}

void TMemIniFile::SetStrings(TStrings* list) {
    Clear();
    TSection* keys = nullptr;
    for (int i = 0; i < list->Count(); ++i) {
        String s = Trim((*list)[i]);
        if (s.empty() || s[0] == ';') continue;
        if (s[0] == '[' && s.back() == ']') {
            String name = Trim(s.substr(1, s.size() - 2));
            // A section named twice is one section: its keys are all found.
            keys = Section(name);
            if (!keys) keys = NewSection(name);
        } else if (keys) {
            size_t p = s.find('=');
            if (p != String::npos)
                keys->AddLine(Trim(s.substr(0, p)) + "=" + Trim(s.substr(p + 1)));
            else
                keys->AddLine(s);
        }
    }
}

void TMemIniFile::Rename(const String& fileName, bool reload) {
    FFileName = fileName;
    if (reload) LoadValues();
}

void TMemIniFile::SetCaseSensitive(bool on) {
    if (on == FCaseSensitive) return;
    TStringList lines;
    GetStrings(&lines);
    FCaseSensitive = on;
    FSections.SetCaseSensitive(on);
    FSectionPlaces = decltype(FSectionPlaces)(0, TIniNameHash{on}, TIniNameEqual{on});
    SetStrings(&lines);
}

String TMemIniFile::ReadString(const String& section, const String& ident, const String& defaultValue) {
    if (TSection* keys = Section(section)) {
        int i = KeyLine(keys, ident);
        if (i >= 0) return keys->ValueFromIndex(i);
    }
    return defaultValue;
}

void TMemIniFile::WriteString(const String& section, const String& ident, const String& value) {
    TSection* keys = Section(section);
    if (!keys) keys = NewSection(section);
    String line = ident + "=" + value;
    int i = KeyLine(keys, ident);
    if (i >= 0)
        keys->SetStrings(i, line);  // the same name: the key places stay
    else
        keys->AddLine(line);
}

void TMemIniFile::ReadSection(const String& section, TStrings* strings) {
    TUpdateScope update(*strings);
    strings->Clear();
    if (TSection* keys = Section(section))
        for (int i = 0; i < keys->Count(); ++i) {
            String line = (*keys)[i];
            size_t p = line.find('=');
            if (p != String::npos) strings->Add(line.substr(0, p));
        }
}

void TMemIniFile::ReadSections(TStrings* strings) {
    TUpdateScope update(*strings);
    strings->Clear();
    for (int i = 0; i < FSections.Count(); ++i) strings->Add(FSections[i]);
}

void TMemIniFile::ReadSectionValues(const String& section, TStrings* strings) {
    TUpdateScope update(*strings);
    strings->Clear();
    if (TSection* keys = Section(section)) strings->AddStrings(keys);
}

void TMemIniFile::EraseSection(const String& section) {
    TSection* keys = Section(section);
    if (!keys) return;
    FSections.Delete(FSections.IndexOfObject(keys));
    FSectionPlacesValid = false;
}

bool TMemIniFile::SectionExists(const String& section) {
    TSection* keys = Section(section);
    return keys && keys->HasKeys();
}

bool TMemIniFile::ValueExists(const String& section, const String& ident) {
    // Key names are compared ignoring case here, even in a case-sensitive
    // INI.
    TSection* keys = Section(section);
    return keys && keys->FirstKey(ident) >= 0;
}

void TMemIniFile::DeleteKey(const String& section, const String& ident) {
    if (TSection* keys = Section(section)) {
        int i = KeyLine(keys, ident);
        if (i >= 0) keys->DeleteLine(i);
    }
}

void TMemIniFile::UpdateFile() {
    TStringList lines;
    GetStrings(&lines);
    lines.SaveToFile(FFileName);
}

// ---- TIniFile ------------------------------------------------------------------------

TIniFile::TIniFile(const String& fileName) : TCustomIniFile(fileName), FCache(fileName) {}

TIniFile::~TIniFile() = default;

TMemIniFile& TIniFile::Fresh() {
    FCache.Rename(FFileName, true);
    return FCache;
}

void TIniFile::Store() {
    try {
        FCache.UpdateFile();
    } catch (const EStreamError&) {
        throw EIniFileException("Unable to write to " + FFileName);
    }
}

String TIniFile::ReadString(const String& section, const String& ident, const String& defaultValue) {
    TMemIniFile& ini = Fresh();
    TStringList keys;
    ini.ReadSection(section, &keys);
    if (keys.IndexOf(ident) < 0) return defaultValue;
    String v = ini.ReadString(section, ident, defaultValue);
    if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0]) v = v.substr(1, v.size() - 2);
    return v;
}

void TIniFile::WriteString(const String& section, const String& ident, const String& value) {
    Fresh().WriteString(section, ident, value);
    Store();
}

void TIniFile::ReadSection(const String& section, TStrings* strings) { Fresh().ReadSection(section, strings); }

void TIniFile::ReadSections(TStrings* strings) { Fresh().ReadSections(strings); }

void TIniFile::ReadSectionValues(const String& section, TStrings* strings) {
    Fresh().ReadSectionValues(section, strings);
}

void TIniFile::EraseSection(const String& section) {
    TStringList sections;
    Fresh().ReadSections(&sections);
    if (sections.IndexOf(section) < 0) return;
    FCache.EraseSection(section);
    Store();
}

void TIniFile::DeleteKey(const String& section, const String& ident) {
    if (!Fresh().ValueExists(section, ident)) return;
    FCache.DeleteKey(section, ident);
    Store();
}

void TIniFile::UpdateFile() {}
