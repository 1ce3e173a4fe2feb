/*
 * Holds one section record and turns it into display text and validity answers. The type code may
 * come from a file and be out of range, so both the name lookup and the validity test check it
 * first.
 */
#include "model/qxsection.h"

#include "messagecatalogue.h"

namespace {
const char* const kTypeNames[kSectionTypeCount] = {
    "Essay", "Multiple Choice", "Matching", "True/False", "Identification", "Group Answer",
};
}

CQxSection::CQxSection(qint16 type, qint16 count, QString title, QString ext)
    : m_nType(type), m_nCount(count), m_strTitle(std::move(title)), m_strExt(std::move(ext)) {}

void CQxSection::Set(qint16 type, qint16 count, const QString& title, const QString& ext) {
    m_nType = type;
    m_nCount = count;
    m_strTitle = title;
    m_strExt = ext;
    // Kept raw bytes would be written back as they are, so they must go once the fields change.
    m_raw.reset();
}

void CQxSection::Get(qint16& type, qint16& count, QString& title, QString& ext) const {
    type = m_nType;
    count = m_nCount;
    // Only the copies are cut; the record keeps its full texts.
    title = m_strTitle.left(99);
    ext = m_strExt.left(5);
}

QString CQxSection::TypeName(int type) {
    if (type < 0 || type >= kSectionTypeCount)
        return QString::fromLatin1(qx::msg::kUnknownType);
    return QString::fromLatin1(kTypeNames[type]);
}

QString CQxSection::GetTypeName() const {
    return TypeName(m_nType);
}

QString CQxSection::ListLine() const {
    return GetTypeName() + QStringLiteral(" - ") + m_strTitle + QStringLiteral(" (") +
           QString::number(m_nCount) + u')';
}

bool CQxSection::IsValidExt(const QString& ext) {
    // The size test runs first so that indexes 0 to 3 exist: ".001" passes, ".01" and ".0a1" do
    // not.
    if (ext.size() != 4 || ext[0] != u'.')
        return false;
    for (int i = 1; i < 4; ++i)
        if (ext[i] < u'0' || ext[i] > u'9')
            return false;
    return true;
}

bool CQxSection::IsValid() const {
    return m_nType >= 0 && m_nType < kSectionTypeCount && IsValidExt(m_strExt);
}
