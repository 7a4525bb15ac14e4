# Steps for the user's texts of the frame information sheet, sourced after
# NamedWindowSteps.sh, with $profile the symbol sheet's key and $ink the
# window reader.

# 操作 → 处理图幅信息 → 符号表达式 with the information "[用户定义，确定后
# 输入]" in a region of the frame, and 确定 on its page 图幅信息, which asks
# for the texts: the sheet as $sheet, the dialog 确认用户定义字符串 as
# $dialog. The case given names a failure.
user_string_dialog() {
  "$reg" delete "$profile" /f >/dev/null 2>&1 || true
  "$reg" add "$profile" /v FrameInfo /d '[用户定义，确定后输入]' /f >/dev/null
  for value in XS=1 YS=1 XE=10 YE=10; do
    "$reg" add "$profile" /v "${value%=*}" /d "${value#*=}" /f >/dev/null
  done
  press "$main" alt+d
  menus "$program" 1 "$1"
  xdotool key --clearmodifiers m
  menus "$program" 2 "$1"
  xdotool key --clearmodifiers m
  press "$(window '^确认继续$' "$program")" alt+y
  sheet=$(window '^批量处理信息（符号）$' "$program")
  # To the page 图幅信息, whose tab looks different once it is current.
  local unturned now
  unturned=$(look "$sheet" 100 15 80 30)
  press "$sheet" ctrl+Page_Down
  now=$(changed "$unturned" "$sheet" 100 15 80 30)
  [ "$now" != "$unturned" ] || fail "$1: the page 图幅信息 never became current"
  press "$sheet" Return
  dialog=$(window '^确认用户定义字符串$' "$program")
}
