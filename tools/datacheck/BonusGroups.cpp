/*
 * Walks the play-parameter sets of each level file and compares the portion of elements per bonus
 * group with what a group needs to start. The constructor does all the work: it picks the level
 * files from the index, and each check appends its failures to the list the caller reads
 * afterwards. Attributes come from a flat reader, while child nodes are counted on a second,
 * parsed copy of the same file.
 */
#include "BonusGroups.h"

#include "DataIndex.h"

#include "lumora/ConfigAttribute.h"
#include "lumora/XmlAttributesReader.h"
#include "lumora/xml/Document.h"

#include <stdexcept>

namespace datacheck {

namespace {

// The number of a value of the set, 0 when it is missing or no number.
long long number(const vantr::lumora::XmlAttributesReader& xml, const std::string& key)
{
    if (!xml.exists(key))
        return 0;
    try
    {
        // A value that does not convert throws, and the handler turns that into 0 as well.
        return static_cast<int>(vantr::lumora::ConfigAttribute(xml.get(key)));
    }
    catch (const std::exception&)
    {
        return 0;
    }
}

// The task's elements of the set at `path`.
long long elements(const vantr::lumora::XmlAttributesReader& xml, const vantr::lumora::xml::Document& document,
                   const std::string& path)
{
    const std::string mode = xml.get(path + "/@play_mode");
    if (mode == "search_differences" || (mode == "search_pairs" && xml.get(path + "/@task_mode") == "num"))
        return 1;
    if (mode != "by_keys")
        return number(xml, path + "/necessary_objects/@num");
    long long groups = 0;
    // Node paths start at the document's root element, unlike the reader's paths. Only groups with
    // both a title key and a number count.
    if (const auto task = document.find_node("root/" + path + "/necessary_objects"))
        for (const auto& child : task->children)
            groups += child->name == "group" && child->find_attribute("title_key") && child->find_attribute("num");
    return groups;
}

} // namespace

BonusGroups::BonusGroups(const DataIndex& index)
{
    for (const std::string& file : index.xml_files())
        if (DataIndex::normal(file).starts_with("logic/levels/"))
            check(file, (index.root() / file).string());
}

void BonusGroups::check(const std::string& file, const std::string& absolute)
{
    vantr::lumora::XmlAttributesReader xml;
    if (!xml.load(absolute))
        return; // the scanner names a file that does not parse
    const vantr::lumora::xml::Document document(absolute);
    // -1 stands for the set without a number; play_params0, play_params1 and so on follow until
    // the first gap.
    for (int n = -1;; ++n)
    {
        const std::string path = n < 0 ? "level/play_params" : "level/play_params" + std::to_string(n);
        if (!xml.exists(path + "/@play_mode"))
        {
            // A missing unnumbered set does not end the search, since numbered ones may still
            // exist.
            if (n < 0)
                continue;
            return;
        }
        const std::string bonus = path + "/BonusGroupParams";
        if (!xml.exists(bonus + "/@group_size") || !xml.exists(bonus + "/@groups_num") ||
            !xml.exists(bonus + "/@score_prize"))
            continue; // no bonus group asked for
        const long long total = elements(xml, document, path);
        const long long groups = number(xml, bonus + "/@groups_num");
        const long long size = number(xml, bonus + "/@group_size");
        const long long shown = number(xml, path + "/necessary_objects/@output_group");
        // Whole division drops the remainder: 10 elements in 3 groups give portions of 3, enough
        // for a size of 2 with 1 shown, too few for a size of 3 with 1 shown.
        const long long portion = groups > 0 ? total / groups : 0;
        if (groups > 0 && portion >= size + shown)
            continue;
        m_failures.push_back(file + ": " + path + ": the bonus group can never start: " + std::to_string(total) +
                             " elements in " + std::to_string(groups) + " groups give portions of " +
                             std::to_string(portion) + ", fewer than the group size " + std::to_string(size) +
                             " and the output group " + std::to_string(shown) + " together");
    }
}

} // namespace datacheck
