#pragma once

#include <QString>
#include <QStringList>

// The files of a series of batch tests in a test's folder: test t is "batch%02d" with its
// index "batch%02d.idx" and section files "batch%02d.%03d". Only names of exactly that form
// (letters in any case) are batch files; anything else that merely starts with "batch" is
// the user's and is never touched.
class CBatchFiles {
public:
    static constexpr int kMaxTests = 99;

    // "batch%02d" for test 1..99.
    static QString TestName(int test);
    // "batch%02d.idx".
    static QString IndexName(int test);
    // "batch%02d.%03d": the section file at place 1..999 of test 1..99.
    static QString SectionName(int test, int place);

    // "batch" and two digits, letters in any case.
    static bool IsBatchTestName(const QString& baseName);
    // A batch test's index: "batch", two digits, ".idx", letters in any case.
    static bool IsBatchIndexName(const QString& fileName);
    // A batch index or a batch section file ("batch", two digits, "." and three digits).
    static bool IsBatchFileName(const QString& fileName);

    // Names (not paths) of the regular files of dir that are batch files, or batch indexes,
    // sorted by name ignoring case; folders never count. dir may end with '/'; empty is the
    // current folder.
    static QStringList ListBatchFiles(const QString& dir);
    static QStringList ListBatchIndexes(const QString& dir);
};
