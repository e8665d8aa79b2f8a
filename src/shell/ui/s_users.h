#pragma once
// The super user's instructions: a fixed text; Esc closes it.

#include <QWidget>

namespace qb::shell {

class s_users : public QWidget {
    Q_OBJECT
  public:
    explicit s_users(QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace qb::shell
