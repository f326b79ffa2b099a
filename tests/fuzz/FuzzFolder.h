// FuzzFolder.h: a folder of the fuzzer's own for the files a reader loads, made once per run and
// removed at its end.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace zubi {

class FuzzFolder {
public:
    explicit FuzzFolder(const std::string& name)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / ("zubi-fuzz-" + name + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        path_ = pattern;
    }
    ~FuzzFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Removes everything the last input left, journal and temporaries included.
    void Clear() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            std::filesystem::remove_all(entry.path());
    }

    void Write(const std::string& file, const std::string& bytes) const
    {
        std::ofstream out(path_ / file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush())
            std::abort();
    }

private:
    std::filesystem::path path_;
};

} // namespace zubi
