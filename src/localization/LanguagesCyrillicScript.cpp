// Message tables: Languages written in the Cyrillic script.
// Every table translates the same messages in the same order, keeping their
// format placeholders in order and their leading and trailing line ends and
// blanks.
#include "localization/Translation.h"

namespace pelorn {

// Fills the table that PNLocalizer picks for "ru". The English text is the lookup key and is
// compared whole, blanks and "\n" included, before any placeholder is filled in. A key that
// differs by one character from the text a caller passes is not found, and that message stays
// English.
Russian::Russian()
{
    // These three labels are padded to one width so that the names after them line up: 14
    // characters and 2 blanks, 13 and 3, 7 and 9, each 16 in all. A longer word in one of them
    // needs more blanks in the other two.
    addPair("Formatted  %s\n", L"Отформатирован  %s\n");
    addPair("Unchanged  %s\n", L"Без изменений   %s\n");
    addPair("Directory  %s\n", L"Каталог         %s\n");
    addPair("Exclude  %s\n", L"Исключён  %s\n");
    addPair("Exclude (unmatched)  %s\n", L"Исключён (нет совпадений)  %s\n");
    // A plain %s takes its arguments by position, so the formatted count must stay ahead of the
    // unchanged one.
    addPair(" %s formatted   %s unchanged   ", L" %s отформатировано   %s без изменений   ");
    // There is no placeholder here: the number has to be written separately, and the leading blank
    // keeps it apart from the word.
    addPair(" seconds   ", L" секунд   ");
    addPair("%d min %d sec   ", L"%d мин %d сек   ");
    addPair("%s lines\n", L"%s строк\n");
    addPair("Using default options file %s\n", L"Используется файл параметров по умолчанию %s\n");
    addPair("Invalid option file options:", L"Недопустимые параметры в файле параметров:");
    addPair("Invalid command line options:", L"Недопустимые параметры командной строки:");
    addPair("For help on options type 'pelorn -h'", L"Для справки по параметрам введите 'pelorn -h'");
    addPair("Cannot open options file", L"Не удаётся открыть файл параметров");
    addPair("Cannot open directory", L"Не удаётся открыть каталог");
    addPair("Cannot process the input stream", L"Не удаётся обработать входной поток");
    addPair("Missing filename in %s\n", L"Отсутствует имя файла в %s\n");
    addPair("Recursive option with no wildcard", L"Рекурсивный параметр без подстановочного знака");
    addPair("Did you intend quote the filename", L"Возможно, имя файла следовало заключить в кавычки");
    addPair("No file to process %s\n", L"Нет файла для обработки %s\n");
    addPair("Did you intend to use --recursive", L"Возможно, следовало использовать --recursive");
    addPair("Cannot process UTF-32 encoding", L"Не удаётся обработать кодировку UTF-32");
    addPair("\nPelorn has terminated", L"\nPelorn завершил работу");
}

// Serves "uk". Cyrillic letters need a locale encoding that contains them; where wcstombs meets
// one it cannot convert, that message falls back to English.
Ukrainian::Ukrainian()
{
    // Padded to 16 characters like the key's own group: 14 and 2, 8 and 8, 7 and 9.
    addPair("Formatted  %s\n", L"Відформатовано  %s\n");
    addPair("Unchanged  %s\n", L"Без змін        %s\n");
    addPair("Directory  %s\n", L"Каталог         %s\n");
    addPair("Exclude  %s\n", L"Виключено  %s\n");
    addPair("Exclude (unmatched)  %s\n", L"Виключено (немає збігів)  %s\n");
    addPair(" %s formatted   %s unchanged   ", L" %s відформатовано   %s без змін   ");
    addPair(" seconds   ", L" секунд   ");
    addPair("%d min %d sec   ", L"%d хв %d с   ");
    addPair("%s lines\n", L"%s рядків\n");
    addPair("Using default options file %s\n", L"Використовується типовий файл параметрів %s\n");
    addPair("Invalid option file options:", L"Неприпустимі параметри у файлі параметрів:");
    addPair("Invalid command line options:", L"Неприпустимі параметри командного рядка:");
    addPair("For help on options type 'pelorn -h'", L"Щоб отримати довідку щодо параметрів, введіть 'pelorn -h'");
    addPair("Cannot open options file", L"Не вдається відкрити файл параметрів");
    addPair("Cannot open directory", L"Не вдається відкрити каталог");
    addPair("Cannot process the input stream", L"Не вдається обробити вхідний потік");
    addPair("Missing filename in %s\n", L"Відсутнє ім'я файлу в %s\n");
    addPair("Recursive option with no wildcard", L"Рекурсивний параметр без символу узагальнення");
    addPair("Did you intend quote the filename", L"Можливо, ім'я файлу слід було взяти в лапки");
    addPair("No file to process %s\n", L"Немає файлу для обробки %s\n");
    // The option name stays as the user has to type it.
    addPair("Did you intend to use --recursive", L"Можливо, слід було використати --recursive");
    addPair("Cannot process UTF-32 encoding", L"Не вдається обробити кодування UTF-32");
    addPair("\nPelorn has terminated", L"\nPelorn завершив роботу");
}

} // namespace pelorn
