#pragma once

#include "app/helppropertypage.h"

#include <QString>

// Page Setup, Headings: the test's title, teacher and class, and the three student
// heading lines printed at the top of the test.
class CHeadingsPage : public CHelpPropertyPage {
    Q_OBJECT
public:
    // The longest student heading line the page accepts.
    static constexpr int kMaxHeading = 42;

    CHeadingsPage();

    std::span<const fw::HelpIdPair> GetHelpIds() const override;

    QString m_strClass;
    QString m_strHeading1;
    QString m_strHeading2;
    QString m_strHeading3;
    QString m_strTeacher;
    QString m_strTitle;

protected:
    void DoDataExchange(fw::DataExchange& dx) override;
};
