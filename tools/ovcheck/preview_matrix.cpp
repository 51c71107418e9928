/*
 * Builds one text table that compares the launcher preview across every OS tag and language the
 * source INI maps. PreviewColumns runs PreviewCd once per mapped pair, with the machine's tag and
 * language replaced, and merges pairs whose previews give the same Identity key into one lettered
 * column. PreviewMatrix then writes a legend line per column and the table body grouped by tab. It
 * follows with a cell legend that explains only the left-out codes the body met, and then the
 * notes on pairs that could not be previewed. TableBody reads row r of every column by the first
 * column's row positions, so all previews must list the same rows in the same order.
 */
#include "tools/ovcheck/preview_matrix.h"

#include "common/path_text.h"
#include "tools/ovcheck/os_languages.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

// One group of mapped pairs with the same outcome: preview is the preview of the first pair that
// produced it, and letter is the column heading.
struct Column {
    std::vector<MappedOsLanguage> pairs;
    Preview preview;
    std::string letter;
};

// Columns whose rows and launcher messages are the same are one.
std::string Identity(const Preview& preview) {
    // The separator bytes keep field boundaries, so cells "a"+"bc" and "ab"+"c" give different
    // keys. Row names and tabs are not part of the key.
    std::string key;
    for (const PreviewRow& row : preview.rows)
        key += row.cell + '\x1f' + row.title + '\x1e';
    for (const std::string& message : preview.messages)
        key += message + '\x1d';
    return key;
}

// Spreadsheet-style naming: 0 gives A and 25 gives Z. 26 gives 26/26-1 = 0, so "A" followed by
// "A", which is AA. 52 gives 52/26-1 = 1, so "B" followed by "A", which is BA.
std::string Letter(std::size_t index) {
    std::string letter(1, static_cast<char>('A' + index % 26));
    return index < 26 ? letter : Letter(index / 26 - 1) + letter;
}

// The pointer-to-member lets one helper collect tags, languages or labels. Values keep their
// first-seen order and duplicates are dropped.
std::vector<std::string> Distinct(const std::vector<MappedOsLanguage>& pairs,
                                  std::string MappedOsLanguage::*field) {
    std::vector<std::string> values;
    for (const MappedOsLanguage& pair : pairs) {
        if (std::find(values.begin(), values.end(), pair.*field) == values.end())
            values.push_back(pair.*field);
    }
    return values;
}

// The separator goes only between values, so an empty list gives "" and one value comes back
// unchanged.
std::string Joined(const std::vector<std::string>& values, const std::string& separator) {
    std::string text;
    for (const std::string& value : values)
        text += (text.empty() ? "" : separator) + value;
    return text;
}

// "XP  English  WNT_5.1P WNT_5.1H": labels, languages and tags, or each tag with its
// language when the column is not every tag on every language.
std::string ColumnLegend(const Column& column) {
    const auto tags = Distinct(column.pairs, &MappedOsLanguage::osTag);
    const auto languages = Distinct(column.pairs, &MappedOsLanguage::language);
    std::string text = "  " + column.letter + "  " +
                       Joined(Distinct(column.pairs, &MappedOsLanguage::osLabel), "/") + ", ";
    // A full grid of pairs is printed compactly. For example, 2 tags × 1 language = 2 pairs gives
    // "English: WNT_5.1P WNT_5.1H". With 2 tags and 2 languages but only 3 pairs, each pair is
    // listed with its language.
    if (tags.size() * languages.size() == column.pairs.size())
        return text + Joined(languages, "/") + ": " + Joined(tags, " ") + "\n";
    std::vector<std::string> each;
    for (const MappedOsLanguage& pair : column.pairs)
        each.push_back(pair.osTag + " " + pair.language);
    return text + Joined(each, ", ") + "\n";
}

// Never truncates: a text at or over width comes back unchanged, which is why TableBody sizes the
// widths to the longest cell.
std::string Padded(const std::string& text, std::size_t width) {
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

// The title of each column that lists the row: one text when they agree, else by column.
std::string Titles(const std::vector<Column>& columns, std::size_t row) {
    std::vector<std::pair<std::string, std::string>> titles; // title, letters
    for (const Column& column : columns) {
        const PreviewRow& r = column.preview.rows[row];
        // Only listed cells, "(n)" or "(n)x", carry a title. When no column lists the row, titles
        // stays empty and the result is "".
        if (r.cell.empty() || r.cell[0] != '(')
            continue;
        const std::string title = r.title.empty() ? "(no title)" : r.title;
        auto same = std::find_if(titles.begin(), titles.end(),
                                 [&](const auto& t) { return t.first == title; });
        if (same == titles.end())
            titles.emplace_back(title, column.letter);
        else
            same->second += " " + column.letter;
    }
    // For example, if A and C show "Foo" and B shows "Bar", the result is "A C: Foo | B: Bar".
    if (titles.size() == 1)
        return titles[0].first;
    std::vector<std::string> parts;
    for (const auto& t : titles)
        parts.push_back(t.second + ": " + t.first);
    return Joined(parts, " | ");
}

std::string TabHeading(const std::string& tab) {
    if (tab == "0")
        return "Drivers tab (00):\n";
    if (tab == "1")
        return "Utilities tab (01):\n";
    // Any tab other than "0" and "1" still gets a heading, so those rows are not lost from the
    // table.
    return "Tab " + tab + " (the installer shows only 00 and 01):\n";
}

std::vector<Column> PreviewColumns(const CdImage& image, const PreviewMachine& machine,
                                   std::string& notes) {
    const std::string sourceIni = JoinPath(image.LauncherFolder(), kSourceIniName);
    std::vector<Column> columns;
    std::map<std::string, std::size_t> byIdentity;
    for (const MappedOsLanguage& pair : MappedOsLanguages(image.Profile(), sourceIni)) {
        PreviewMachine one = machine;
        // The preview is driven by the tag as the launcher detects it, while the legend prints the
        // pair's osTag.
        one.osTag = pair.detectedTag;
        one.languageId = pair.languageId;
        Preview preview;
        std::string error;
        // A pair that fails to preview gets no column; its error goes to notes, which
        // PreviewMatrix appends after the table.
        if (!PreviewCd(image, one, preview, error)) {
            notes += "Not previewed: " + pair.osTag + " " + pair.language + ": " + error + "\n";
            continue;
        }
        const std::string identity = Identity(preview);
        // An outcome already seen only adds the pair to that column. A new outcome gets the next
        // letter in creation order, so letters follow the order of MappedOsLanguages.
        auto known = byIdentity.find(identity);
        if (known != byIdentity.end()) {
            columns[known->second].pairs.push_back(pair);
            continue;
        }
        byIdentity[identity] = columns.size();
        columns.push_back(Column{{pair}, preview, Letter(columns.size())});
    }
    return columns;
}

// One line per row, grouped by tab; adds the left-out codes it shows to codes.
std::string TableBody(const std::vector<Column>& columns, std::set<std::string>& codes) {
    // Row names and tabs come from the first column; the other columns are indexed with the same
    // r.
    const std::vector<PreviewRow>& rows = columns.front().preview.rows;
    // Starts at 4 so the "Item" heading fits even when every name is shorter.
    std::size_t nameWidth = 4;
    for (const PreviewRow& row : rows)
        nameWidth = std::max(nameWidth, row.name.size());
    std::vector<std::size_t> widths;
    std::string header = "  " + Padded("Item", nameWidth) + "  ";
    for (const Column& column : columns) {
        std::size_t width = column.letter.size();
        for (const PreviewRow& row : column.preview.rows)
            width = std::max(width, row.cell.size());
        // The +2 leaves two blanks between a column's widest cell or letter and the next column.
        widths.push_back(width + 2);
        header += Padded(column.letter, widths.back());
    }
    std::string text = header + "Title\n";
    std::vector<std::string> tabs;
    for (const PreviewRow& row : rows) {
        if (std::find(tabs.begin(), tabs.end(), row.tab) == tabs.end())
            tabs.push_back(row.tab);
    }
    // A plain string sort, so "0" and "1" come first, but "10" would sort before "2".
    std::sort(tabs.begin(), tabs.end());
    for (const std::string& tab : tabs) {
        text += TabHeading(tab);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (rows[r].tab != tab)
                continue;
            std::string line = "  " + Padded(rows[r].name, nameWidth) + "  ";
            for (std::size_t c = 0; c < columns.size(); ++c) {
                const std::string& cell = columns[c].preview.rows[r].cell;
                // Only left-out codes are gathered; listed cells start with '(' and are explained
                // by fixed legend lines.
                if (!cell.empty() && cell[0] != '(')
                    codes.insert(cell);
                line += Padded(cell, widths[c]);
            }
            line += Titles(columns, r);
            // Trailing blanks are dropped, so a row that no column lists ends right after its last
            // cell.
            text += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
        }
    }
    return text;
}

bool AnyNotInstallable(const std::vector<Column>& columns) {
    for (const Column& column : columns) {
        for (const PreviewRow& row : column.preview.rows) {
            // The size check keeps a bare "x" code from counting. Only "(n)x" cells end in 'x'
            // after a number.
            if (row.cell.size() > 1 && row.cell.back() == 'x')
                return true;
        }
    }
    return false;
}

std::string Legend(const std::vector<Column>& columns, const std::set<std::string>& codes) {
    // The std::set yields the codes in sorted order. Launcher messages follow, tagged by column
    // letter.
    std::string text = "Cells:\n  " + Padded("(n)", 6) + "listed as item n\n";
    if (AnyNotInstallable(columns))
        text += "  " + Padded("(n)x", 6) + "shown, cannot be installed here\n";
    for (const std::string& code : codes)
        text += "  " + Padded(code, 6) + "left out: " + PreviewReasonText(code) + "\n";
    for (const Column& column : columns) {
        for (const std::string& message : column.preview.messages)
            text += "Launcher message on " + column.letter + ": " + message + "\n";
    }
    return text;
}

} // namespace

bool PreviewMatrix(const CdImage& image, const PreviewMachine& machine, std::string& table,
                   std::string& error) {
    // Without the source INI there is nothing to map, so the call fails instead of producing an
    // empty table.
    if (!image.Profile().FileExists(JoinPath(image.LauncherFolder(), kSourceIniName))) {
        error = "the CD has no " + std::string(kSourceIniName);
        return false;
    }
    std::string notes;
    const std::vector<Column> columns = PreviewColumns(image, machine, notes);
    table = "Every OS tag and language the CD maps; columns of the same outcome are one:\n";
    for (const Column& column : columns)
        table += ColumnLegend(column);
    // An empty column list also results when every pair failed to preview. The notes appended
    // below then carry the reasons.
    if (columns.empty() || columns.front().preview.rows.empty()) {
        table += columns.empty() ? "No OS tag has an OS label: the CD supports no Windows.\n"
                                 : "The CD offers no item.\n";
        table += notes;
        return true;
    }
    std::set<std::string> codes;
    table += TableBody(columns, codes); // collects the codes the legend explains
    table += Legend(columns, codes) + notes;
    return true;
}
