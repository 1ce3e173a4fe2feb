/*
 * Puts a Hunspell engine behind the SpellDictionary interface and converts words between QString
 * and the dictionary's character set. Open is the way to get an object: it checks the files,
 * builds the engine and then the converters, so the other methods can rely on all three. Check,
 * Suggest and Accept pass each word through Encode first; one that does not fit the set counts as
 * misspelt, gets no suggestions or is not added.
 */
#include "spell/hunspelldictionary.h"

#include <QFile>
#include <QFileInfo>

#include <hunspell.hxx>

namespace {

// Far above the largest dictionary a distribution ships (en_US is under 1 MB; the largest
// are some tens of MB), so only a file that is no dictionary at all is refused.
constexpr qint64 kMaxDictionaryFile = 256LL * 1024 * 1024;

// Run before the engine is built, because Hunspell's constructor returns no error for a file it
// cannot read.
fw::Status CheckReadable(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile())
        return fw::Error::fileError(QStringLiteral("no dictionary file %1").arg(path));
    if (info.size() > kMaxDictionaryFile)
        return fw::Error::fileError(QStringLiteral("dictionary file too large: %1").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fw::Error::fileError(file.errorString());
    return {};
}

// Hunspell spells ISO sets without the dash after "ISO" ("ISO8859-1").
QString ConverterName(QString name) {
    // "ISO8859-1" becomes "ISO-8859-1", while "UTF-8" and names that already have the dash stay as
    // they are. The size test keeps at(3) within the name.
    name = name.trimmed();
    if (name.startsWith(QLatin1String("ISO"), Qt::CaseInsensitive) && name.size() > 3 &&
        name.at(3) != u'-')
        name.insert(3, u'-');
    return name;
}

} // namespace

// Defined here because the header only declares Hunspell, and unique_ptr needs the complete type
// to delete it.
HunspellDictionary::~HunspellDictionary() = default;

fw::Result<std::unique_ptr<HunspellDictionary>> HunspellDictionary::Open(const QString& affPath,
                                                                         const QString& dicPath) {
    for (const QString& path : {affPath, dicPath}) {
        if (fw::Status readable = CheckReadable(path); !readable)
            return readable.error();
    }
    std::unique_ptr<HunspellDictionary> dictionary(new HunspellDictionary);
    dictionary->m_engine = std::make_unique<Hunspell>(QFile::encodeName(affPath).constData(),
                                                      QFile::encodeName(dicPath).constData());
    // The engine must exist by now, since Encoding() asks it for the set.
    const QString name = ConverterName(dictionary->Encoding());
    dictionary->m_encoder = QStringEncoder(name.toLatin1().constData());
    dictionary->m_decoder = QStringDecoder(name.toLatin1().constData());
    if (!dictionary->m_encoder.isValid() || !dictionary->m_decoder.isValid())
        return fw::Error::invalidData(QStringLiteral("dictionary character set %1").arg(name));
    return dictionary;
}

QString HunspellDictionary::Encoding() const {
    return QString::fromStdString(m_engine->get_dict_encoding());
}

bool HunspellDictionary::Encode(const QString& word, std::string& out) {
    const QByteArray bytes = m_encoder.encode(word);
    if (m_encoder.hasError()) {
        // The error stays in the encoder until it is reset; without this the next word would be
        // refused too.
        m_encoder.resetState();
        return false;
    }
    out.assign(bytes.constData(), size_t(bytes.size()));
    return true;
}

QString HunspellDictionary::Decode(const std::string& bytes) {
    QString text = m_decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    // Keeps an incomplete sequence at the end of one suggestion from running into the next.
    m_decoder.resetState();
    return text;
}

bool HunspellDictionary::Check(const QString& word) {
    std::string encoded;
    return Encode(word, encoded) && m_engine->spell(encoded);
}

QStringList HunspellDictionary::Suggest(const QString& word) {
    std::string encoded;
    if (!Encode(word, encoded))
        return {};
    QStringList out;
    for (const std::string& suggestion : m_engine->suggest(encoded))
        out.append(Decode(suggestion));
    return out;
}

void HunspellDictionary::Accept(const QString& word) {
    std::string encoded;
    if (Encode(word, encoded))
        m_engine->add(encoded);
}
