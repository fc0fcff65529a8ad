#include "platform/win32/win32_file_system.h"

#include <windows.h>

#include "platform/win32/wide_text.h"
#include "platform/win32/win32_handles.h"

namespace quillmere {
namespace {

// "C:" alone names the current folder of drive C; a folder path without its trailing separator
// that is only a drive means the drive's root.
std::optional<std::wstring> FolderPath(const std::string& folder) {
  std::optional<std::wstring> wide = ToWideName(folder);
  if (wide && wide->size() == 2 && (*wide)[1] == L':') wide->push_back(L'\\');
  return wide;
}

bool IsDotEntry(const wchar_t* name) {
  return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

}  // namespace

std::optional<std::vector<DirectoryEntry>> Win32FileSystem::ReadDirectory(
    const std::string& folder) {
  // Every entry: the wildcard match is the caller's, on the long name only. The system's own
  // match would also test the short 8.3 names ("*.pdf" finding "x.pdfx" through "X~1.PDF").
  const std::optional<std::wstring> path = ToWideName(folder);
  if (!path) return std::nullopt;
  const std::wstring pattern = *path + L"\\*";
  WIN32_FIND_DATAW data{};
  HANDLE first = FindFirstFileW(pattern.c_str(), &data);
  if (first == INVALID_HANDLE_VALUE) {
    // A drive root has no "." entry, so an empty one finds nothing at all.
    if (GetLastError() == ERROR_FILE_NOT_FOUND) return std::vector<DirectoryEntry>{};
    return std::nullopt;
  }
  UniqueSearch search(first);
  std::vector<DirectoryEntry> entries;
  do {
    if (IsDotEntry(data.cFileName)) continue;
    DirectoryEntry entry;
    entry.name = ToUtf8(data.cFileName);
    entry.isDirectory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    entry.hidden = (data.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
    entries.push_back(std::move(entry));
  } while (FindNextFileW(search.get(), &data));
  // Any other end than ERROR_NO_MORE_FILES means the folder went away while being read: what was
  // read so far is the listing.
  return entries;
}

bool Win32FileSystem::IsDirectory(const std::string& path) {
  const std::optional<std::wstring> name = ToWideName(path);
  if (!name) return false;
  const DWORD attributes = GetFileAttributesW(name->c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool Win32FileSystem::HasModificationTime(const std::string& path) {
  const std::optional<std::wstring> name = ToWideName(path);
  if (!name || name->empty()) return false;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  return GetFileAttributesExW(name->c_str(), GetFileExInfoStandard, &data) != 0;
}

std::optional<FolderId> Win32FileSystem::IdentifyFolder(const std::string& path) {
  const std::optional<std::wstring> name = FolderPath(path);
  if (!name) return std::nullopt;
  // Backup semantics open a folder; without FILE_FLAG_OPEN_REPARSE_POINT links are followed.
  UniqueHandle folder = OwnHandle(CreateFileW(
      name->c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!folder) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(folder.get(), &info)) return std::nullopt;
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return std::nullopt;
  return FolderId{info.dwVolumeSerialNumber,
                  (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

}  // namespace quillmere
