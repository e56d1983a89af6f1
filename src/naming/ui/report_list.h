// The report-style list of candidate rows shared by the recommendation window
// and the poem result page: twelve columns (the hidden ones at width 0), a
// state icon per row for its score band.
#pragma once

#include <QIcon>
#include <QTreeWidget>
#include <array>
#include <vector>

#include "naming/candidates.h"

namespace langhe::ui {

class ReportListView : public QTreeWidget {
    Q_OBJECT
  public:
    // Widths of columns 0-5; column 0 and columns 6-11 are hidden.
    explicit ReportListView(const std::array<int, 6>& widths, QWidget* parent = nullptr);

    // Replaces every row (GBK cells); with icons, each row gets the icon of
    // the score band of its column 5.
    void setRows(const std::vector<naming::ReportRow>& rows, bool withIcons);
    // Rows as shown, top to bottom (GBK cells).
    std::vector<naming::ReportRow> rows() const;
    // Index of the selected row, or -1.
    int selectedIndex() const;
    naming::ReportRow rowAt(int index) const;
    // The band (0-3) of the row's icon, or -1 when it has none.
    int iconBand(int index) const;

    // The four state icons (100, 85-99, 70-84, below 70), drawn by us.
    static QIcon bandIcon(int band);
};

}  // namespace langhe::ui
