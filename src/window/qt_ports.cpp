// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_ports.h"

#include <QCheckBox>
#include "game_list_dialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QLibraryInfo>
#include <QLocale>
#include <QTime>
#include <QTranslator>

#include <cstdlib>

#include "qt_words.h"
#include "twips.h"

namespace zelvo {

// The filter is read as text|pattern pairs, and an odd piece at the end is dropped. For "Oyun
// (*.zvc)|*.zvc||", the pairs are ("Oyun (*.zvc)", "*.zvc") and ("", ""). The first is kept as it
// stands because its text names its pattern, and the second is skipped. For "Oyunlar|*.a;*.b", the
// result is "Oyunlar (*.a *.b)". Several kept pairs are joined with ";;".
QString qt_file_filter(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString text = parts[i].trimmed();
    const QString pattern = parts[i + 1].trimmed();
    if (text.isEmpty() && pattern.isEmpty()) continue;
    if (pattern.isEmpty() || text.contains(QLatin1Char('(') + pattern + QLatin1Char(')')))
      filters << text;
    else
      filters << QStringLiteral("%1 (%2)").arg(text, QString(pattern).replace(QLatin1Char(';'), QLatin1Char(' ')));
  }
  return filters.join(QStringLiteral(";;"));
}

// With no folder given, the places come from the executable's path and from the user folders read
// out of the environment.
QtPlatform::QtPlatform(std::string program_dir)
    : places_(program_dir.empty()
                  ? find_file_places(QCoreApplication::applicationFilePath().toStdString(),
                                     user_folders_from([](const char* name) -> const char* { return std::getenv(name); }))
                  : places_beside(program_dir)) {}

QtPlatform::~QtPlatform() = default;

void QtPlatform::use_qt_translations(Language language) {
  // The translator is dropped before the language check, so any language but Turkish leaves none
  // of ours installed.
  qt_translator_.reset();  // a translator removes itself as it goes
  if (language != Language::turkish) return;
  auto turkish = std::make_unique<QTranslator>();
  // The translator is kept only when it both loads and installs. Otherwise the unique_ptr frees it
  // and Qt keeps its English words.
  if (turkish->load(QLocale(QLocale::Turkish), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
      QCoreApplication::installTranslator(turkish.get()))
    qt_translator_ = std::move(turkish);
}

QString QtPlatform::help_page_path(Language language) const {
  const QString page = language == Language::turkish
                           ? QStringLiteral("help/index.html")
                           : QStringLiteral("help/%1/index.html").arg(QLatin1String(language_code(language)));
  // The page path is relative to the data folder and is made absolute from it.
  return QDir(QString::fromStdString(places_.data_dir)).absoluteFilePath(page);
}

Language QtPlatform::desktop_language() { return process_language(); }

Words QtPlatform::words_for(Language language) {
  // The catalogue lies beside the running program, never in a test's own
  // data folder.
  std::string program_dir = running_program_dir();
  // This falls back to Qt's application folder only when an application object exists. Otherwise
  // load_words receives an empty folder.
  if (program_dir.empty() && QCoreApplication::instance())
    program_dir = QCoreApplication::applicationDirPath().toStdString();
  return load_words(program_dir, language);
}

// The result is in seconds since midnight, with milliseconds as a fraction: 13:00:00.500 gives
// 46800.5.
double QtPlatform::time_of_day() { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }

Size QtPlatform::screen_size_twips() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen, an empty size is returned.
  if (!screen) return {};
  const QRect r = screen->geometry();
  return {static_cast<double>(r.width()) * twips_per_pixel, static_cast<double>(r.height()) * twips_per_pixel};
}

Size QtPlatform::window_outer_size_twips() {
  if (!window_) return {};
  // frameGeometry includes the title bar and borders. Before attach, the size is empty.
  const QRect r = window_->frameGeometry();
  return {static_cast<double>(r.width()) * twips_per_pixel, static_cast<double>(r.height()) * twips_per_pixel};
}

std::optional<std::string> QtPlatform::open_file_dialog(const FileDialogOptions& options) {
  return run_file_dialog(options, false);
}

std::optional<std::string> QtPlatform::save_file_dialog(const FileDialogOptions& options) {
  return run_file_dialog(options, true);
}

std::optional<std::string> QtPlatform::run_file_dialog(const FileDialogOptions& options, bool save) {
  // The test hook replaces the whole dialog, so last_folder_ is not updated on this path.
  if (file_dialog_) return file_dialog_(options, save);

  QFileDialog dialog(window_);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilter(qt_file_filter(options.filter));
  dialog.setDefaultSuffix(QString::fromStdString(options.default_extension));
  // Saving over a file replaces it without a question, as the game always did.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  // The user's own folders, not the program's: an installed program's
  // folder is no place for the user's games.
  dialog.setDirectory(last_folder_.isEmpty() ? QDir::homePath() : last_folder_);
  // The dialog speaks the game's language, whether or not Qt's own
  // translations are installed.
  const Words& words = *words_;
  dialog.setWindowTitle(qstr(save ? words.text("Farklı Kaydet") : words.text("Aç")));
  dialog.setLabelText(QFileDialog::LookIn, qstr(words.text("Konum:")));
  dialog.setLabelText(QFileDialog::FileName, qstr(words.text("Dosya adı:")));
  dialog.setLabelText(QFileDialog::FileType, qstr(words.text("Dosya türü:")));
  dialog.setLabelText(QFileDialog::Accept, qstr(save ? words.text("Kaydet") : words.text("Aç")));
  dialog.setLabelText(QFileDialog::Reject, qstr(words.text("İptal")));
  // A cancel, or an accept with nothing chosen, gives nullopt. Only a real choice moves
  // last_folder_.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString path = dialog.selectedFiles().constFirst();
  last_folder_ = QFileInfo(path).absolutePath();
  return QDir::toNativeSeparators(path).toStdString();
}

void QtPlatform::show_error(const std::string& title, const std::string& text) {
  // A sink takes the place of the box entirely, so no modal loop is started.
  if (error_sink_) return error_sink_(title, text);
  QMessageBox box(QMessageBox::Warning, qstr(title), qstr(text), QMessageBox::Ok, window_);
  box.button(QMessageBox::Ok)->setText(qstr(words_->text("Tamam")));
  box.exec();
}

ReplaceAnswer QtPlatform::ask_replace_game(const ReplaceQuestion& question) {
  if (replace_asker_) return replace_asker_(question);
  QMessageBox box(QMessageBox::Question, QString::fromStdString(question.title),
                  QString::fromStdString(question.text), QMessageBox::NoButton, window_);
  QPushButton* replace = box.addButton(QString::fromStdString(question.replace_button), QMessageBox::AcceptRole);
  QPushButton* keep = box.addButton(QString::fromStdString(question.keep_button), QMessageBox::RejectRole);
  // Keeping the game is the safe answer: Enter and Escape both give it.
  box.setDefaultButton(keep);
  box.setEscapeButton(keep);
  // The box owns the check box as its parent, so it is read below while the box still lives. Its
  // state is returned whichever button was pressed.
  auto* stop_asking = new QCheckBox(QString::fromStdString(question.stop_asking_box), &box);
  box.setCheckBox(stop_asking);
  box.exec();
  ReplaceAnswer answer;
  // Only a click on Replace replaces the game. Escape gives Keep, and so gives no replace.
  answer.replace = box.clickedButton() == replace;
  answer.stop_asking = stop_asking->isChecked();
  return answer;
}

std::optional<std::size_t> QtPlatform::choose_game(const std::vector<GameListRow>& rows) {
  if (game_chooser_) return game_chooser_(rows);
  return run_game_list_dialog(window_, rows, *words_);
}

bool QtPlatform::window_place_visible(double left_twips, double top_twips) {
  // The title bar must be reachable on some screen, or the player could
  // never move the window back.
  const QRect title_bar(twips_to_pixels(left_twips), twips_to_pixels(top_twips), 200, 24);
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen->availableGeometry().intersects(title_bar)) return true;
  return false;
}

}  // namespace zelvo
