// The ceiling for any formatter on this machine: read each file with one
// read, map every byte through a 256-entry table into a buffer, write it with
// one write. Usage: scan OUTDIR FILE... (or a list of files on stdin with "-").
// Each FILE is written to OUTDIR/FILE, so OUTDIR becomes a fresh copy of the
// tree, as the formatters in the comparison do.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

unsigned char g_table[256];

bool makeParents(const std::string& path)
{
    for (size_t i = 1; i < path.size(); ++i) {
        if (path[i] != '/')
            continue;
        std::string dir = path.substr(0, i);
        if (mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

bool scanFile(const std::string& outDir, const std::string& file, std::vector<unsigned char>& in,
              std::vector<unsigned char>& out)
{
    int fd = open(file.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    struct stat st;
    if (fstat(fd, &st) != 0) {
        close(fd);
        return false;
    }
    size_t size = static_cast<size_t>(st.st_size);
    in.resize(size);
    out.resize(size);
    ssize_t got = size ? read(fd, in.data(), size) : 0;
    close(fd);
    if (got != static_cast<ssize_t>(size))
        return false;
    for (size_t i = 0; i < size; ++i)
        out[i] = g_table[in[i]];
    std::string target = outDir + "/" + file;
    if (!makeParents(target))
        return false;
    int ofd = open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (ofd < 0)
        return false;
    ssize_t put = size ? write(ofd, out.data(), size) : 0;
    close(ofd);
    return put == static_cast<ssize_t>(size);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: scan OUTDIR FILE... | scan OUTDIR -  (file list on stdin)\n");
        return 2;
    }
    for (int i = 0; i < 256; ++i)
        g_table[i] = static_cast<unsigned char>(i);
    std::string outDir = argv[1];
    std::vector<std::string> files;
    if (std::strcmp(argv[2], "-") == 0) {
        std::string line;
        while (std::getline(std::cin, line))
            if (!line.empty())
                files.push_back(line);
    } else {
        files.assign(argv + 2, argv + argc);
    }
    std::vector<unsigned char> in, out;
    int failures = 0;
    for (const std::string& f : files) {
        if (!scanFile(outDir, f, in, out)) {
            std::fprintf(stderr, "scan: %s: %s\n", f.c_str(), std::strerror(errno));
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
