#include "lunar_lib/lunar_binding.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cctype>

namespace lunar {

namespace {

// Platform file name of the delivered lunar library, from the build.
constexpr char kLunorFileName[] = SELNARA_LUNOR_FILE_NAME;
constexpr char kDeliveredName[] = "lunor.dll";

constexpr char kLoadFailureCaption[] = "Error Loading DLL !";
constexpr char kEntryMissingCaption[] = "Error in GetProcAddress !";
constexpr char kEntryMissingText[] = "Searched function not found in DLL !";

std::string ToLowerAscii(std::string text) {
  for (char& c : text) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return text;
}

bool FileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

void Unload(LibraryHandle& handle) {
  if (handle.module != nullptr) {
    ::dlclose(handle.module);
  }
  handle = LibraryHandle{};
}

// Loads the library into handle and binds its entry, or reports the failure
// and leaves the entry none. lineBreak separates the error number from
// "Filename: ".
void Bind(const std::string& fileName, LibraryHandle& handle, const FailureReport& report,
          const char* lineBreak) {
  Unload(handle);
  const std::string path = ResolveLibraryFileName(fileName);
  if (!FileExists(path)) {
    handle.errorNumber = kErrorFileNotFound;
  } else {
    handle.module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle.module == nullptr) {
      handle.errorNumber = kErrorBadFormat;
    }
  }
  if (!handle.IsLoaded()) {
    if (report) {
      report("Error Code: " + std::to_string(handle.errorNumber) + lineBreak + "Filename: " +
                 fileName,
             kLoadFailureCaption);
    }
    return;
  }
  void* entry = ::dlsym(handle.module, kEntryName);
  if (entry == nullptr) {
    if (report) {
      report(kEntryMissingText, kEntryMissingCaption);
    }
    return;
  }
  handle.entry = reinterpret_cast<PositionRoutine>(entry);
}

}  // namespace

std::string ResolveLibraryFileName(const std::string& fileName) {
  const std::size_t slash = fileName.rfind('/');
  const std::string directory =
      slash == std::string::npos ? std::string("./") : fileName.substr(0, slash + 1);
  const std::string file = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
  if (ToLowerAscii(file) == kDeliveredName) {
    return directory + kLunorFileName;
  }
  return directory + file;
}

void BindLunarLibrary(const std::string& fileName, LibraryHandle& handle,
                      const FailureReport& report) {
  Bind(fileName, handle, report, "\r");
}

void BindSolarLibrary(const std::string& fileName, LibraryHandle& handle,
                      const FailureReport& report) {
  Bind(fileName, handle, report, "\r\n");
}

void ReleaseLunarLibrary(LibraryHandle& handle) {
  Unload(handle);
}

void ReleaseSolarLibrary(LibraryHandle& handle) {
  Unload(handle);
}

}  // namespace lunar
