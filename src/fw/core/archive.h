#pragma once

namespace fw {

class ArchiveReader;
class ArchiveWriter;

// The direction of one serialisation pass: either a reader or a writer, never both.
// Neither is owned.
class Archive {
public:
    explicit Archive(ArchiveReader& reader) : m_reader(&reader) {}
    explicit Archive(ArchiveWriter& writer) : m_writer(&writer) {}

    bool IsStoring() const { return m_writer != nullptr; }
    ArchiveReader& reader() const { return *m_reader; }
    ArchiveWriter& writer() const { return *m_writer; }

private:
    ArchiveReader* m_reader = nullptr;
    ArchiveWriter* m_writer = nullptr;
};

} // namespace fw
