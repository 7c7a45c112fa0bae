#include "dictionary/dictionary_text.h"

namespace quor {
namespace {

constexpr auto npos = std::string_view::npos;

// The first place outside quoted texts at which `wanted` holds for the rest of the text.
std::size_t find_unquoted(std::string_view text, const std::predicate<std::string_view> auto& wanted) {
  bool quoted = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\'') quoted = !quoted;
    if (!quoted && wanted(text.substr(at))) return at;
  }
  return npos;
}

std::size_t find_unquoted(std::string_view text, std::string_view characters) {
  return find_unquoted(text, [=](std::string_view rest) { return characters.find(rest.front()) != npos; });
}

// From the attribute's name to the end of the declaration; empty when it has no such attribute.
std::string_view from_attribute(std::string_view declaration, std::string_view name) {
  const auto comma = find_unquoted(
      declaration, [=](std::string_view rest) { return rest.front() == ',' && type_word(rest.substr(1)) == name; });
  return comma == npos ? "" : trim(declaration.substr(comma + 1));
}

// The driver without its options, and the attributes from the prefix on.
std::string property_of(std::string_view declaration) {
  const std::string_view driver = from_attribute(declaration, "DRIVER");
  const std::string_view attributes = from_attribute(declaration, "PRE");
  return concat(" FILE,", clip(driver.substr(0, find_unquoted(driver, ",)"))), "),", attributes,
                attributes.empty() ? "" : ",", "EXTERNAL(''),DLL(dll_mode)");
}

// The line after a field describes it: "!!> IDENT(7),PROMPT('Picture:'),PICTURE(@s20)".
std::string_view picture_in(std::string_view line) {
  const auto name = find_unquoted(line, [](std::string_view rest) {
    return (rest.front() == 'P' || rest.front() == 'p') && same_name(rest.substr(0, 8), "PICTURE(");
  });
  if (name == npos) return {};
  const std::string_view picture = line.substr(name + 8);
  int depth = 0;  // a picture may hold parentheses of its own
  return clip(picture.substr(0, find_unquoted(picture, [&](std::string_view rest) {
                               depth += int{rest.front() == '('} - int{rest.front() == ')'};
                               return depth < 0;
                             })));
}

}  // namespace

// "LABEL  STRING(20),NAME('X')  !comment". A line that begins with a blank has no label.
struct DictionaryText::Declaration {
  explicit Declaration(std::string_view line) {
    const auto mark = find_unquoted(line, "!");
    if (mark != npos) comment = line.substr(mark + 1);
    line = line.substr(0, mark);
    label = line.substr(0, line.find_first_of(" \t"));
    line.remove_prefix(std::min(line.find_first_not_of(" \t", label.size()), line.size()));
    text = line.substr(0, line.find_last_not_of(" \t") + 1);
    word = type_word(text);
  }

  std::string_view label;
  std::string_view text;
  std::string word;
  std::optional<std::string_view> comment;
};

bool DictionaryText::take(std::string_view line) {
  const bool after_field = std::exchange(picture_may_follow_, false);
  const std::string_view start = trim(line);
  if (start.starts_with("[RELATIONS]")) {
    end_file();
    return false;
  }
  if (start.starts_with("[ALIASES]")) {
    end_file();
    in_aliases_ = true;
  } else if (start.starts_with('!')) {
    if (after_field) file_->fields.back().picture = picture_in(line);
  } else if (!start.starts_with('[')) {
    take_declaration(Declaration(line));
  }
  return true;
}

void DictionaryText::take_declaration(const Declaration& line) {
  const bool labelled = !line.label.empty();
  if (in_aliases_) {
    if (labelled && line.word == "ALIAS") aliases_.emplace_back(line.label);
  } else if (labelled && line.word == "FILE") {
    start_file(line);
  } else if (line.word == "RECORD") {
    ++ends_due_;
  } else if (line.word == "END" && open_groups_ == 0) {
    --ends_due_;
  } else if (labelled && line.word == "KEY") {
    if (!file_ && !after_a_file_) file_.emplace();  // with no file's code, as the suite's reader stored it
    if (!file_) return;
    const auto number = static_cast<std::int32_t>(file_->keys.size() + (file_->file.archivo.empty() ? 0 : 1));
    file_->keys.push_back({file_->file.archivo, number, line.label, line.text});
  } else if (!file_ || line.word.empty()) {
    return;
  } else if (line.word == "END") {
    --open_groups_;
    add_field(line);
  } else if (labelled) {
    if (opens_group(line.word)) ++open_groups_;
    add_field(line);
  }
}

void DictionaryText::start_file(const Declaration& line) {
  end_file();
  ends_due_ = 1;
  after_a_file_ = true;
  if (from_attribute(line.text, "DRIVER").empty()) return;
  file_ = {{.archivo = line.label,
            .descripcion = clip(line.comment.value_or(line.label)),
            .propiedad = property_of(line.text)}};
}

void DictionaryText::add_field(const Declaration& line) {
  const auto number = static_cast<std::int32_t>(file_->fields.size() + 1);
  const std::string name = line.label.empty() ? zero_padded(number, 3) : std::string(line.label);
  file_->fields.push_back({.archivo = file_->file.archivo,
                           .cns = number,
                           .nombre_c = name,
                           .descripcion = trim(line.comment.value_or(name)),
                           .tipo = line.text});
  picture_may_follow_ = true;
}

void DictionaryText::end_file() {
  open_groups_ = ends_due_ = 0;
  if (auto file = std::exchange(file_, std::nullopt)) on_file_(std::move(*file));
}

std::vector<std::string> DictionaryText::finish() {
  end_file();
  std::ranges::sort(aliases_, {},
                    [](const std::string& alias) { return std::pair(base_of_alias(alias), std::string_view(alias)); });
  return std::move(aliases_);
}

std::string_view base_of_alias(std::string_view alias) { return mid(alias, 2, decltype(Vrf::archivo)::width); }

DictionaryFile alias_of(DictionaryFile base, std::string_view alias) {
  const std::string old_code = base.file.archivo.str();
  base.file.archivo = alias;
  const std::string& code = base.file.archivo.str();
  base.file.propiedad = replace_all(base.file.propiedad, concat("PRE(", old_code, ')'), concat("PRE(", code, ')'));
  for (Vrk& key : base.keys) {
    key.archivo = code;
    key.descripcion = replace_all(key.descripcion, old_code + ':', code + ':');
  }
  for (Vrh& field : base.fields) field.archivo = code;
  return base;
}

}  // namespace quor
