#include "resources/strings/string_table.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace res {
namespace {

struct Entry {
  int id;
  std::string_view text;  // UTF-8
};

// Sorted by number. "\n" is a line break inside a message box text.
constexpr Entry kStrings[] = {
    {1001, "total"},
    {1002, "ringförmig"},
    {1003, " nichtzentral"},
    {1004, "partiell"},
    {1005, "Sonnenfinsternis"},
    {1006, "Mondfinsternis"},
    {1007, " max.Dauer:"},
    {1008, "Verlauf einer Sonnenfinsternis"},
    {1009, "Verlauf einer Mondfinsternis"},
    {1010, "Alle Dateien"},
    {1011, "Textdateien"},
    {1012, "Sonnenfinsternisse:"},
    {1013, "Mondfinsternisse:"},
    {1014, "     Datum  Zeit     Zentrallinie    nördl.Grenze     südl.Grenze   Dauer"},
    {1015, "tt.mm.jjjj hh.mm.ss  Breite   Länge  Breite   Länge  Breite   Länge  mm.ss"},
    {1016, "Sichtbarkeit Mondfinsternis: "},
    {1017, "Sonnenfinsternis: Bewegung des Mondschattens"},
    {1018, "von Zentrallinie"},
    {1019, "Dauer [mm.ss]:"},
    {1020, "Bedeckungsgrad:"},
    {1021, "Partielle Finsternis"},
    {1022, "Keine Finsternis"},
    {1023, "Einzelschritt"},
    {1024, "Kontinuierlich"},
    {1025, "Bedeckung:"},
    {1026, "Ortszeit: "},
    {1027, ", Höhe über Horizont: "},
    {1028, "STOP"},
    {1029, "Die Zahl muß zwischen %ld und %ld liegen."},
    {1030, "Ende:"},
    {1031, "Maximum:"},
    {1032, "Halbschatten"},
    {1033, "keine Totalität"},
    {1034, "Datum nicht korrekt: "},
    {1035, "Datenfehler"},
    {1036, "Die Zahl muß zwischen "},
    {1037, " und "},
    {1038, " liegen."},
    {1039, "ringf-total"},
    {1040, "Auswahl einer partiellen Finsternis, ohne deren Grenzen zu zeichnen !"},
    {1041, "Warnung"},
    {1043,
     "Kein Timer verfügbar !\nBeenden Sie andere Anwendungen und versuchen Sie es dann erneut."},
    {1044, "Neuer Anfang"},
    {1045, "Zeit (UT): "},
    {1046, " Phase: "},
    {1047, "Bitmap Dateien"},
    {1048, "Keine Finsternis gefunden !"},
    {1049, "Ungültiger Wert: "},
    {1051, " gefunden:"},
    {1052, "\nFinsternisgebiet anzeigen ?"},
    {1053, "Kernschatten"},
    {1054, "Neue Stadt nicht in Kollektion gefunden."},
    {1055, "Aktuelle Stadt:"},
    {1056, "Fehlender ; !\n"},
    {1057, "Ungültiges Zeichen !\n"},
    {1058, "Doppelter Eintrag bei Koordinate:\n"},
    {1059, " Städte."},
    {1060, "Mehr als 16380 Städte können nicht geladen werden."},
    {1061, "\nFehlermeldungen weiterhin anzeigen ?"},
    {1062, "Zurück"},
    {1064, "Ansicht: "},
    {1065, "Finsternisdaten für Städte"},
    {1066, "Nicht genug Speicher !"},
    {1067, "Ungültige Delta-T Funktion !"},
    {1068, "Ungültige Variable (nur \"t\" ist gültig) !"},
    {1069, "Ungleiche Klammeranzahl !"},
    {1071, "Sonne"},
    {1072, "Mond"},
    {1073, "Merkur"},
    {1074, "Venus"},
    {1075, "Mars"},
    {1076, "Jupiter"},
    {1077, "Saturn"},
    {1078, "Uranus"},
    {1081, "Sternkarte"},
    {1100, "Gradnetz"},
    {1101, "Ozean"},
    {1102, "Staatsgrenzen"},
    {1103, "Küstenlinien"},
    {1104, "Halbschatten"},
    {1105, "Finsternispfad"},
    {1106, "Nachtseite Erde"},
    {1107, "Tag/Nacht Grenze"},
    {1108, "Zentrallinie"},
    {1109, "Part. Grenzlinien"},
    {1110, "Rand der Totalitätszone"},
    {1111, "Rand Ringförmigkeitszone"},
    {1112, "NZ"},
    {1113, "Städte-Daten wurden geändert. Trotzdem schließen ?"},
    {1114, "Städte-Daten wurden geändert. Trotzdem löschen ?"},
    {1115, "Städte speichern"},
    {1116, "Sonnenfinsternisse speichern"},
    {1117, "Bild speichern"},
    {1118, "Mondfinsternisse speichern"},
    {1119, "Zentrallinie speichern"},
    {1120, "Einzelbilder speichern"},
    {1121, "Dateiname zu lang oder keine BMP-Erweiterung !"},
    {1200, "Von der Sonne"},
    {1201, "Aktuell maximale Phase"},
    {1202, "Mitte der Finsternis"},
    {1300, "Erdkarte"},
    {1301, "Globus"},
    {1302, "Lambert"},
};

constexpr bool IsSorted() {
  for (std::size_t i = 1; i < std::size(kStrings); ++i) {
    if (kStrings[i - 1].id >= kStrings[i].id) return false;
  }
  return true;
}
static_assert(IsSorted(), "the string table must be sorted by number without duplicates");

// Bytes of the first maxChars UTF-8 characters of text (a continuation byte
// never starts a character, so a character is never split).
std::size_t PrefixBytes(std::string_view text, std::size_t maxChars) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) != 0x80) {
      if (chars == maxChars) return i;
      ++chars;
    }
  }
  return text.size();
}

}  // namespace

std::string_view StringText(int id) {
  const auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                                   [](const Entry& e, int key) { return e.id < key; });
  if (it == std::end(kStrings) || it->id != id) return {};
  return it->text;
}

std::string LoadString(int id, std::size_t maxLen) {
  const std::string_view text = StringText(id);
  return std::string(text.substr(0, PrefixBytes(text, maxLen)));
}

std::vector<int> StringNumbers() {
  std::vector<int> ids;
  ids.reserve(std::size(kStrings));
  for (const Entry& e : kStrings) ids.push_back(e.id);
  return ids;
}

}  // namespace res
