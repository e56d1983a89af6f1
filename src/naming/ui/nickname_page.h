// The nickname page of the main window: a shape, "开始生成", and a list of
// nicknames with pinyin, strokes and the meaning of their stroke total, shown
// in a balloon when a row is clicked.
#pragma once

#include <QWidget>
#include <array>
#include <vector>

#include "naming/nicknames.h"

class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace langhe::ui {

class NicknamePage : public QWidget {
    Q_OBJECT
  public:
    explicit NicknamePage(QWidget* parent = nullptr);

    // The radio button of a shape ("全部", "AA型", "小A型", "A儿型").
    QRadioButton* shapeButton(naming::NicknameShape shape) const {
        return shapes_[static_cast<std::size_t>(shape)];
    }
    QPushButton* startButton() const { return start_; }
    QTreeWidget* list() const { return list_; }
    QProgressBar* progressBar() const { return progress_; }
    // The rows shown (GBK), top to bottom.
    const std::vector<naming::NicknameRow>& rows() const { return rows_; }

  public slots:
    void startNicknames();  // "开始生成"
    // The balloon of the row's meaning at the cursor.
    void showBalloon(QTreeWidgetItem* item);

  private:
    naming::NicknameShape selectedShape() const;

    std::array<QRadioButton*, 4> shapes_{};
    QPushButton* start_;
    QProgressBar* progress_;
    QTreeWidget* list_;
    std::vector<naming::NicknameRow> rows_;
};

}  // namespace langhe::ui
