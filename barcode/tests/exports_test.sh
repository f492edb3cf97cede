#!/usr/bin/env bash
# BarCode.dll exports its functions, variables and CBarCode under their C++ decorated names.
set -u
dll="$1"
exports=$(i686-w64-mingw32-objdump -p "$dll" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p')
status=0
for name in \
  _Z15InitBarcodeInfoP8DRAW_BARPhiilP5HDC__ _Z19GetBarcodeImageSizePiS_S_ \
  _Z16check_nw7_stringlPc _Z16check_c39_stringlPc _Z16check_itf_stringlPc _Z16check_jan_stringlPc \
  _Z8draw_nw7lPc _Z8draw_c39lPc _Z8draw_itflPc \
  _Z10draw_jan13lPc _Z9draw_jan8lPc _Z17check_upca_stringlPc _Z9draw_upcalPc \
  _Z17check_upce_stringlPc _Z9draw_upcelPc _Z16check_c93_stringlPc _Z8draw_c93ilPc \
  _Z17check_c128_stringlPc _Z9draw_c128lPc _Z17check_u128_stringlPc _Z9draw_u128lPc \
  draw_bar draw_buf_ptr print_buffer_x8 print_buffer_x32 \
  _ZN8CBarCodeC1Ev _ZN8CBarCodeaSERKS_ \
  ${EXTRA_EXPORTS:-}; do
  if ! grep -qw -- "$name" <<<"$exports"; then
    echo "missing export: $name"
    status=1
  fi
done
[ $status -eq 0 ] && echo "all exports present"
exit $status
