// Message tables: Languages written in the Latin script.
// Every table translates the same messages in the same order, keeping their
// format placeholders in order and their leading and trailing line ends and
// blanks.
#include "localization/Translation.h"

namespace pelorn {

// Chosen for "nl". Each call appends one pair, and a lookup stops at the first key that matches,
// so a second pair with the same English text would not be reached. To change a message, edit its
// existing pair.
Dutch::Dutch()
{
    // "Geformatteerd" has 13 letters and gets 2 blanks, "Ongewijzigd" has 11 and gets 4, "Map" has
    // 3 and gets 12. The name then starts after 15 characters in all three messages.
    addPair("Formatted  %s\n", L"Geformatteerd  %s\n");
    addPair("Unchanged  %s\n", L"Ongewijzigd    %s\n");
    addPair("Directory  %s\n", L"Map            %s\n");
    // The two exclusion labels are not padded to that column; both keep just two blanks before the
    // name.
    addPair("Exclude  %s\n", L"Uitgesloten  %s\n");
    addPair("Exclude (unmatched)  %s\n", L"Uitgesloten (geen overeenkomst)  %s\n");
    // The summary pieces carry their own spacing: this one and the two time texts end in three
    // blanks, and the line count ends the line. Trimming the blanks would run the pieces together
    // when they are printed one after another.
    addPair(" %s formatted   %s unchanged   ", L" %s geformatteerd   %s ongewijzigd   ");
    addPair(" seconds   ", L" seconden   ");
    addPair("%d min %d sec   ", L"%d min %d sec   ");
    addPair("%s lines\n", L"%s regels\n");
    // The file name moves into the middle of the sentence. That works because the message has a
    // single placeholder; with two, their order would have to stay.
    addPair("Using default options file %s\n", L"Standaardoptiebestand %s wordt gebruikt\n");
    addPair("Invalid option file options:", L"Ongeldige opties in optiebestand:");
    addPair("Invalid command line options:", L"Ongeldige opdrachtregelopties:");
    // 'pelorn -h' is what the user types, so it stays unchanged even though the Dutch sentence
    // puts it earlier.
    addPair("For help on options type 'pelorn -h'", L"Typ 'pelorn -h' voor hulp bij de opties");
    addPair("Cannot open options file", L"Kan optiebestand niet openen");
    addPair("Cannot open directory", L"Kan map niet openen");
    addPair("Cannot process the input stream", L"Kan de invoerstroom niet verwerken");
    addPair("Missing filename in %s\n", L"Bestandsnaam ontbreekt in %s\n");
    addPair("Recursive option with no wildcard", L"Recursieve optie zonder jokerteken");
    addPair("Did you intend quote the filename", L"Was het de bedoeling de bestandsnaam tussen aanhalingstekens te zetten");
    addPair("No file to process %s\n", L"Geen bestand te verwerken %s\n");
    addPair("Did you intend to use --recursive", L"Was het de bedoeling --recursive te gebruiken");
    addPair("Cannot process UTF-32 encoding", L"Kan UTF-32-codering niet verwerken");
    // The "ë" is the one character in this table outside ASCII. In a locale that cannot encode it,
    // this message alone reverts to English while the others stay Dutch.
    addPair("\nPelorn has terminated", L"\nPelorn is beëindigd");
}

// English messages are their own translation, so its table stays empty.
English::English() = default;

// Chosen for "fi". A message without a pair here is not an error: translate hands back the English
// key itself, so a new message can be added to the tables one language at a time.
Finnish::Finnish()
{
    // The longest label sets the width: "Muuttamaton" has 11 letters and 2 blanks, so the two
    // labels of 9 letters get 4 blanks, 13 characters each.
    addPair("Formatted  %s\n", L"Muotoiltu    %s\n");
    addPair("Unchanged  %s\n", L"Muuttamaton  %s\n");
    addPair("Directory  %s\n", L"Hakemisto    %s\n");
    addPair("Exclude  %s\n", L"Poissuljettu  %s\n");
    addPair("Exclude (unmatched)  %s\n", L"Poissuljettu (ei vastaavuutta)  %s\n");
    addPair(" %s formatted   %s unchanged   ", L" %s muotoiltu   %s muuttamaton   ");
    addPair(" seconds   ", L" sekuntia   ");
    // Both placeholders must remain %d. A printf-style call reads its arguments by the types the
    // format names, so a different type here would misread the numbers passed for the English
    // text.
    addPair("%d min %d sec   ", L"%d min %d s   ");
    addPair("%s lines\n", L"%s riviä\n");
    addPair("Using default options file %s\n", L"Käytetään oletusasetustiedostoa %s\n");
    addPair("Invalid option file options:", L"Virheelliset asetukset asetustiedostossa:");
    addPair("Invalid command line options:", L"Virheelliset komentorivin asetukset:");
    addPair("For help on options type 'pelorn -h'", L"Ohjeita asetuksista saat komennolla 'pelorn -h'");
    addPair("Cannot open options file", L"Asetustiedostoa ei voi avata");
    addPair("Cannot open directory", L"Hakemistoa ei voi avata");
    addPair("Cannot process the input stream", L"Syötevirtaa ei voi käsitellä");
    // The noun "kohteesta" carries the Finnish case ending, so the inserted name can stand as it
    // is.
    addPair("Missing filename in %s\n", L"Tiedostonimi puuttuu kohteesta %s\n");
    addPair("Recursive option with no wildcard", L"Rekursiivinen asetus ilman jokerimerkkiä");
    addPair("Did you intend quote the filename", L"Oliko tarkoitus lainata tiedostonimi");
    addPair("No file to process %s\n", L"Ei käsiteltävää tiedostoa %s\n");
    addPair("Did you intend to use --recursive", L"Oliko tarkoitus käyttää asetusta --recursive");
    addPair("Cannot process UTF-32 encoding", L"UTF-32-koodausta ei voi käsitellä");
    addPair("\nPelorn has terminated", L"\nPelorn on lopettanut");
}

// Chosen for "fr". Only the first two letters of the locale name count, so "fr_FR" and "fr_CA"
// share this table.
French::French()
{
    // Padded to 12 characters: 7 and 5, 8 and 4, 10 and 2. Count characters here and not bytes:
    // "é" fills one column although UTF-8 stores it in two bytes.
    addPair("Formatted  %s\n", L"Formaté     %s\n");
    addPair("Unchanged  %s\n", L"Inchangé    %s\n");
    addPair("Directory  %s\n", L"Répertoire  %s\n");
    addPair("Exclude  %s\n", L"Exclu  %s\n");
    addPair("Exclude (unmatched)  %s\n", L"Exclu (sans correspondance)  %s\n");
    // The plural forms are fixed, since a key has one text and the lookup does not see the
    // numbers. The label "Formaté" above is singular because it stands before one name.
    addPair(" %s formatted   %s unchanged   ", L" %s formatés   %s inchangés   ");
    addPair(" seconds   ", L" secondes   ");
    addPair("%d min %d sec   ", L"%d min %d s   ");
    addPair("%s lines\n", L"%s lignes\n");
    addPair("Using default options file %s\n", L"Utilisation du fichier d'options par défaut %s\n");
    // French puts a blank before a colon, so the one here and in the next message belongs to the
    // text.
    addPair("Invalid option file options:", L"Options non valides du fichier d'options :");
    addPair("Invalid command line options:", L"Options de ligne de commande non valides :");
    addPair("For help on options type 'pelorn -h'", L"Pour l'aide sur les options, tapez 'pelorn -h'");
    addPair("Cannot open options file", L"Impossible d'ouvrir le fichier d'options");
    addPair("Cannot open directory", L"Impossible d'ouvrir le répertoire");
    addPair("Cannot process the input stream", L"Impossible de traiter le flux d'entrée");
    addPair("Missing filename in %s\n", L"Nom de fichier manquant dans %s\n");
    addPair("Recursive option with no wildcard", L"Option récursive sans caractère générique");
    addPair("Did you intend quote the filename", L"Vouliez-vous mettre le nom de fichier entre guillemets");
    addPair("No file to process %s\n", L"Aucun fichier à traiter %s\n");
    addPair("Did you intend to use --recursive", L"Vouliez-vous utiliser --recursive");
    addPair("Cannot process UTF-32 encoding", L"Impossible de traiter l'encodage UTF-32");
    addPair("\nPelorn has terminated", L"\nPelorn s'est arrêté");
}

// Chosen for "de". While the keys differ, the order of the pairs does not change what a lookup
// finds; the shared order serves to compare the tables side by side.
German::German()
{
    // "Formatiert" has 10 letters and 3 blanks, the other two labels have 11 letters and 2 blanks,
    // so the names start after 13 characters.
    addPair("Formatted  %s\n", L"Formatiert   %s\n");
    addPair("Unchanged  %s\n", L"Unverändert  %s\n");
    addPair("Directory  %s\n", L"Verzeichnis  %s\n");
    addPair("Exclude  %s\n", L"Ausschließen  %s\n");
    addPair("Exclude (unmatched)  %s\n", L"Ausschließen (unerreichte)  %s\n");
    addPair(" %s formatted   %s unchanged   ", L" %s formatiert   %s unverändert   ");
    addPair(" seconds   ", L" sekunden   ");
    addPair("%d min %d sec   ", L"%d min %d sek   ");
    addPair("%s lines\n", L"%s linien\n");
    addPair("Using default options file %s\n", L"Mit Standard-Optionen Dat %s\n");
    addPair("Invalid option file options:", L"Ungültige Option Datei-Optionen:");
    addPair("Invalid command line options:", L"Ungültige Kommandozeilen-Optionen:");
    addPair("For help on options type 'pelorn -h'", L"Für Hilfe zu den Optionen geben Sie 'pelorn -h'");
    addPair("Cannot open options file", L"Kann nicht geöffnet werden Optionsdatei");
    addPair("Cannot open directory", L"Kann nicht geöffnet werden Verzeichnis");
    addPair("Cannot process the input stream", L"Kann nicht verarbeiten Input-Stream");
    addPair("Missing filename in %s\n", L"Missing in %s Dateiname\n");
    addPair("Recursive option with no wildcard", L"Rekursive Option ohne Wildcard");
    addPair("Did you intend quote the filename", L"Haben Sie die Absicht Inhalte der Dateiname");
    addPair("No file to process %s\n", L"Keine Datei zu verarbeiten %s\n");
    addPair("Did you intend to use --recursive", L"Haben Sie verwenden möchten --recursive");
    addPair("Cannot process UTF-32 encoding", L"Nicht verarbeiten kann UTF-32 Codierung");
    // The leading line end belongs to both the key and the translation. Dropped from the key, it
    // would break the match; dropped from the translation, it would let the message run on from
    // whatever was printed before it.
    addPair("\nPelorn has terminated", L"\nPelorn ist beendet");
}

// Chosen for "it". PNLocalizer builds a new table object each time it sets the language, so the
// pairs are added once per object and none remain from the language before.
Italian::Italian()
{
    // Padded to 12 characters: 10 letters and 2 blanks, 9 and 3, 8 and 4.
    addPair("Formatted  %s\n", L"Formattato  %s\n");
    addPair("Unchanged  %s\n", L"Invariato   %s\n");
    addPair("Directory  %s\n", L"Cartella    %s\n");
    addPair("Exclude  %s\n", L"Escluso  %s\n");
    addPair("Exclude (unmatched)  %s\n", L"Escluso (nessuna corrispondenza)  %s\n");
    addPair(" %s formatted   %s unchanged   ", L" %s formattati   %s invariati   ");
    addPair(" seconds   ", L" secondi   ");
    addPair("%d min %d sec   ", L"%d min %d s   ");
    addPair("%s lines\n", L"%s righe\n");
    addPair("Using default options file %s\n", L"Uso del file di opzioni predefinito %s\n");
    // The text stops at the colon, as its key does; a line end after it has to come from the
    // caller.
    addPair("Invalid option file options:", L"Opzioni non valide nel file di opzioni:");
    addPair("Invalid command line options:", L"Opzioni della riga di comando non valide:");
    addPair("For help on options type 'pelorn -h'", L"Per l'aiuto sulle opzioni digitare 'pelorn -h'");
    addPair("Cannot open options file", L"Impossibile aprire il file di opzioni");
    addPair("Cannot open directory", L"Impossibile aprire la cartella");
    addPair("Cannot process the input stream", L"Impossibile elaborare il flusso di input");
    addPair("Missing filename in %s\n", L"Nome del file mancante in %s\n");
    addPair("Recursive option with no wildcard", L"Opzione ricorsiva senza caratteri jolly");
    addPair("Did you intend quote the filename", L"Si intendeva racchiudere il nome del file tra virgolette");
    addPair("No file to process %s\n", L"Nessun file da elaborare %s\n");
    addPair("Did you intend to use --recursive", L"Si intendeva usare --recursive");
    addPair("Cannot process UTF-32 encoding", L"Impossibile elaborare la codifica UTF-32");
    // The "è" is the only character in this table that needs more than ASCII, so the other
    // messages convert even where this one cannot.
    addPair("\nPelorn has terminated", L"\nPelorn è terminato");
}

// Chosen for "pl". Letters such as "ł" and "ż" exist in UTF-8 and ISO 8859-2 but not in ISO
// 8859-1. Conversion is done message by message, so under a Latin-1 locale the texts with such
// letters revert to English and the rest stay Polish.
Polish::Polish()
{
    // Padded to 14 characters: 12 and 2, 9 and 5, 7 and 7. The blank inside "Bez zmian" counts
    // among its 9.
    addPair("Formatted  %s\n", L"Sformatowany  %s\n");
    addPair("Unchanged  %s\n", L"Bez zmian     %s\n");
    addPair("Directory  %s\n", L"Katalog       %s\n");
    addPair("Exclude  %s\n", L"Wykluczony  %s\n");
    addPair("Exclude (unmatched)  %s\n", L"Wykluczony (bez dopasowania)  %s\n");
    // Polish word forms depend on the number, but a key has one text. The form used here, as in
    // "sekund" and "wierszy" below, is the one that goes with numbers such as 5 or 12.
    addPair(" %s formatted   %s unchanged   ", L" %s sformatowanych   %s bez zmian   ");
    addPair(" seconds   ", L" sekund   ");
    addPair("%d min %d sec   ", L"%d min %d s   ");
    addPair("%s lines\n", L"%s wierszy\n");
    addPair("Using default options file %s\n", L"Używany domyślny plik opcji %s\n");
    addPair("Invalid option file options:", L"Nieprawidłowe opcje w pliku opcji:");
    addPair("Invalid command line options:", L"Nieprawidłowe opcje wiersza poleceń:");
    addPair("For help on options type 'pelorn -h'", L"Aby uzyskać pomoc dotyczącą opcji, wpisz 'pelorn -h'");
    addPair("Cannot open options file", L"Nie można otworzyć pliku opcji");
    addPair("Cannot open directory", L"Nie można otworzyć katalogu");
    addPair("Cannot process the input stream", L"Nie można przetworzyć strumienia wejściowego");
    addPair("Missing filename in %s\n", L"Brak nazwy pliku w %s\n");
    addPair("Recursive option with no wildcard", L"Opcja rekurencyjna bez symbolu wieloznacznego");
    // The key is compared character by character, so its English wording may change only together
    // with the text that callers pass and with the same key in the other tables.
    addPair("Did you intend quote the filename", L"Czy zamierzano ująć nazwę pliku w cudzysłów");
    addPair("No file to process %s\n", L"Brak pliku do przetworzenia %s\n");
    addPair("Did you intend to use --recursive", L"Czy zamierzano użyć --recursive");
    addPair("Cannot process UTF-32 encoding", L"Nie można przetworzyć kodowania UTF-32");
    addPair("\nPelorn has terminated", L"\nPelorn zakończył działanie");
}

// Chosen for "pt". The region is read only for Chinese, so "pt_BR" and "pt_PT" both lead here.
Portuguese::Portuguese()
{
    // Padded to 12 characters: 9 letters and 3 blanks, 10 and 2, 9 and 3.
    addPair("Formatted  %s\n", L"Formatado   %s\n");
    addPair("Unchanged  %s\n", L"Inalterado  %s\n");
    addPair("Directory  %s\n", L"Diretório   %s\n");
    addPair("Exclude  %s\n", L"Excluído  %s\n");
    addPair("Exclude (unmatched)  %s\n", L"Excluído (sem correspondência)  %s\n");
    addPair(" %s formatted   %s unchanged   ", L" %s formatados   %s inalterados   ");
    addPair(" seconds   ", L" segundos   ");
    addPair("%d min %d sec   ", L"%d min %d s   ");
    addPair("%s lines\n", L"%s linhas\n");
    addPair("Using default options file %s\n", L"Usando o arquivo de opções padrão %s\n");
    addPair("Invalid option file options:", L"Opções inválidas no arquivo de opções:");
    addPair("Invalid command line options:", L"Opções inválidas na linha de comando:");
    addPair("For help on options type 'pelorn -h'", L"Para obter ajuda sobre as opções, digite 'pelorn -h'");
    addPair("Cannot open options file", L"Não é possível abrir o arquivo de opções");
    addPair("Cannot open directory", L"Não é possível abrir o diretório");
    addPair("Cannot process the input stream", L"Não é possível processar o fluxo de entrada");
    // The closing "\n" is part of the translation. Without it, the next output would continue on
    // the same line in Portuguese only.
    addPair("Missing filename in %s\n", L"Nome de arquivo ausente em %s\n");
    addPair("Recursive option with no wildcard", L"Opção recursiva sem curinga");
    addPair("Did you intend quote the filename", L"Você pretendia colocar o nome do arquivo entre aspas");
    addPair("No file to process %s\n", L"Nenhum arquivo para processar %s\n");
    addPair("Did you intend to use --recursive", L"Você pretendia usar --recursive");
    addPair("Cannot process UTF-32 encoding", L"Não é possível processar a codificação UTF-32");
    addPair("\nPelorn has terminated", L"\nPelorn foi encerrado");
}

// Chosen for "es". Accented letters such as "ó" and "í" exist in both ISO 8859-1 and UTF-8, so the
// messages convert under either; an ASCII-only locale leaves just the unaccented ones in Spanish.
Spanish::Spanish()
{
    // "Sin cambios" is the longest at 11 characters and takes 2 blanks; the others have 10 and
    // take 3, which makes 13.
    addPair("Formatted  %s\n", L"Formateado   %s\n");
    addPair("Unchanged  %s\n", L"Sin cambios  %s\n");
    addPair("Directory  %s\n", L"Directorio   %s\n");
    addPair("Exclude  %s\n", L"Excluido  %s\n");
    addPair("Exclude (unmatched)  %s\n", L"Excluido (sin coincidencia)  %s\n");
    addPair(" %s formatted   %s unchanged   ", L" %s formateados   %s sin cambios   ");
    addPair(" seconds   ", L" segundos   ");
    addPair("%d min %d sec   ", L"%d min %d s   ");
    addPair("%s lines\n", L"%s líneas\n");
    addPair("Using default options file %s\n", L"Usando el archivo de opciones predeterminado %s\n");
    addPair("Invalid option file options:", L"Opciones no válidas en el archivo de opciones:");
    addPair("Invalid command line options:", L"Opciones no válidas en la línea de comandos:");
    addPair("For help on options type 'pelorn -h'", L"Para obtener ayuda sobre las opciones, escriba 'pelorn -h'");
    addPair("Cannot open options file", L"No se puede abrir el archivo de opciones");
    addPair("Cannot open directory", L"No se puede abrir el directorio");
    addPair("Cannot process the input stream", L"No se puede procesar el flujo de entrada");
    addPair("Missing filename in %s\n", L"Falta el nombre de archivo en %s\n");
    addPair("Recursive option with no wildcard", L"Opción recursiva sin comodín");
    // The English key has no question mark, and the translation adds none either, here and for
    // --recursive below.
    addPair("Did you intend quote the filename", L"Quiso poner el nombre de archivo entre comillas");
    addPair("No file to process %s\n", L"No hay ningún archivo que procesar %s\n");
    addPair("Did you intend to use --recursive", L"Quiso usar --recursive");
    addPair("Cannot process UTF-32 encoding", L"No se puede procesar la codificación UTF-32");
    addPair("\nPelorn has terminated", L"\nPelorn ha terminado");
}

// Chosen for "sv". The texts stay wide characters until translate converts the one asked for, so
// the table itself does not depend on the locale; only the converted result does.
Swedish::Swedish()
{
    // Padded to 12 characters: 10 letters and 2 blanks twice, then 7 and 5. "Exkluderad" below
    // also has 10 letters and so falls into the same column without extra padding.
    addPair("Formatted  %s\n", L"Formaterad  %s\n");
    addPair("Unchanged  %s\n", L"Oförändrad  %s\n");
    addPair("Directory  %s\n", L"Katalog     %s\n");
    addPair("Exclude  %s\n", L"Exkluderad  %s\n");
    addPair("Exclude (unmatched)  %s\n", L"Exkluderad (ingen matchning)  %s\n");
    addPair(" %s formatted   %s unchanged   ", L" %s formaterade   %s oförändrade   ");
    addPair(" seconds   ", L" sekunder   ");
    addPair("%d min %d sec   ", L"%d min %d s   ");
    addPair("%s lines\n", L"%s rader\n");
    addPair("Using default options file %s\n", L"Använder standardalternativfilen %s\n");
    addPair("Invalid option file options:", L"Ogiltiga alternativ i alternativfilen:");
    addPair("Invalid command line options:", L"Ogiltiga kommandoradsalternativ:");
    // The command moves forward to follow the verb "Skriv", but its spelling and quotes stay as in
    // the key.
    addPair("For help on options type 'pelorn -h'", L"Skriv 'pelorn -h' för hjälp om alternativen");
    addPair("Cannot open options file", L"Kan inte öppna alternativfilen");
    addPair("Cannot open directory", L"Kan inte öppna katalogen");
    addPair("Cannot process the input stream", L"Kan inte bearbeta indataströmmen");
    addPair("Missing filename in %s\n", L"Filnamn saknas i %s\n");
    addPair("Recursive option with no wildcard", L"Rekursivt alternativ utan jokertecken");
    addPair("Did you intend quote the filename", L"Var det meningen att sätta filnamnet inom citattecken");
    addPair("No file to process %s\n", L"Ingen fil att bearbeta %s\n");
    addPair("Did you intend to use --recursive", L"Var det meningen att använda --recursive");
    addPair("Cannot process UTF-32 encoding", L"Kan inte bearbeta UTF-32-kodning");
    addPair("\nPelorn has terminated", L"\nPelorn har avslutats");
}

} // namespace pelorn
