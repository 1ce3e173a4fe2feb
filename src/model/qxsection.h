#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Section type codes as stored in the index.
enum SectionType : qint16 {
    kEssay = 0,
    kMultipleChoice = 1,
    kMatching = 2,
    kTrueFalse = 3,
    kIdentification = 4,
    kGroupAnswer = 5,
};
inline constexpr int kSectionTypeCount = 6;

// One section of a test: its type, question count, title and file extension, plus the
// open flag of its window (never stored).
//
// A record read from a file may carry a type outside 0..5 or an extension that is not
// "." and three digits. Such a record is kept so saving writes it back byte for byte
// (m_raw), but IsValid() is false and nothing may build a path from it or index a table
// with its type.
class CQxSection {
public:
    CQxSection() = default;
    CQxSection(qint16 type, qint16 count, QString title, QString ext);

    // Replaces all four fields (and forgets any raw record).
    void Set(qint16 type, qint16 count, const QString& title, const QString& ext);
    // Copies the fields out; the title is cut to 99 characters, the extension to 5.
    void Get(qint16& type, qint16& count, QString& title, QString& ext) const;

    qint16 GetType() const { return m_nType; }
    qint16 GetCount() const { return m_nCount; }
    const QString& GetTitle() const { return m_strTitle; }
    const QString& GetExt() const { return m_strExt; }

    // The type's name ("Essay" ...), or "Unknown" for a code outside 0..5.
    QString GetTypeName() const;
    static QString TypeName(int type);
    // "%s - %s (%d)": type name, title, count; the line the test window lists.
    QString ListLine() const;

    void SetOpen(bool open) { m_bOpen = open; }
    bool IsOpen() const { return m_bOpen; }

    // Type 0..5 and an extension of "." and three digits.
    bool IsValid() const;
    static bool IsValidExt(const QString& ext);

    // The 60 bytes this record was read from, when it failed the checks; written back as is.
    const std::optional<QByteArray>& RawRecord() const { return m_raw; }
    void SetRawRecord(QByteArray bytes) { m_raw = std::move(bytes); }

private:
    qint16 m_nType = 0;
    qint16 m_nCount = 0;
    bool m_bOpen = false;
    QString m_strTitle;
    QString m_strExt;
    std::optional<QByteArray> m_raw;
};
