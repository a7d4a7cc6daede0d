#!/usr/bin/env bash
# Checks the plug-in's layers: every folder of plugin/ may include only its own headers and those of
# the folders below it, in this order, and no header of the PDF engine's libraries or of Qt. Prints
# each include that breaks the rule and fails when there is one.
set -uo pipefail
plugin_dir=${1:?usage: check_plugin_layers.sh PLUGIN_DIR}
layers=(resources settings compose host stamp dialogs app)

rank_of() {
  local i
  for i in "${!layers[@]}"; do
    [[ ${layers[$i]} == "$1" ]] && { echo "$i"; return; }
  done
  echo -1
}

status=0
for folder_path in "$plugin_dir"/*/; do
  folder=$(basename "$folder_path")
  rank=$(rank_of "$folder")
  if ((rank < 0)); then
    echo "plugin/$folder: a folder outside the layers (${layers[*]})"
    status=1
    continue
  fi
  for file in "$folder_path"*.h "$folder_path"*.cpp; do
    [[ -e $file ]] || continue
    while IFS= read -r line; do
      included=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"].*/\1/' <<<"$line")
      case "$included" in
        qpdf/*|hb.h|hb-*.h|ft2build.h|freetype/*|fontconfig/*|Q*|qt*/*|poppler/*)
          echo "plugin/$folder/$(basename "$file"): includes <$included>, a library the plug-in must not see"
          status=1
          continue ;;
        win/ui/scripted/*|win/ui/qt/*)
          echo "plugin/$folder/$(basename "$file"): includes \"$included\", a presentation only the host may choose"
          status=1
          continue ;;
      esac
      target=${included%%/*}
      [[ $included == */* ]] || continue
      target_rank=$(rank_of "$target")
      ((target_rank < 0)) && continue  # platform headers (win/..., hostsdk/...)
      if ((target_rank > rank)); then
        echo "plugin/$folder/$(basename "$file"): includes \"$included\" from a layer above (${layers[*]})"
        status=1
      fi
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include' "$file")
  done
done
((status == 0)) && echo "The plug-in's layers hold: ${layers[*]}"
exit $status
