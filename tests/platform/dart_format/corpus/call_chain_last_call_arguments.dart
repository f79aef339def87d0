void f() {
  var xxxxxx = aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.bbbbbbbbbbbbbbbbbbbbbbbbb(ccccccccccccccccccc, ddddddddddddddd);
  foo(aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.bbbbbbbbbbbbbbbbbbbbbbbbb(ccccccccccccccccccc, ddddddddddddddd));
  return aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.bbbbbbbbbbbbbbbbbbbbbbbbb(ccccccccccccccccccc, ddddddddddddddd);
  var y = aaaaaaaaaaaaaaaaaaa.bbbbbbbbbbbbbbbbbbbbbb().ccccccccccccccccccccccccc(ddddddddddddddddddddd, eeeeee);
  var z = aaaaaaaa.bbbbbbbbbbbb.cccccccccccccccccccc.dddddddddddddddddddddddd(eeeeeeeeeeeeeeeeeeeeee, ffffffff);
  list.where((e) => eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee != null).map((e) => e.toString()).toList();
  items.forEach((item) {
    print(item);
  });
  var w = aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb();
  widget.child.build(context, someVeryLongArgumentNameThatGoesOnAndOn, anotherArgumentThatIsLong);
  var q = (json['items'] as List).map((e) => KorvaneClassItemsVeryLongName.fromJson(e)).toList();
}
void g() {
  var xxxxxx = aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.bbbbbbbbbbbbbbbbbbbbbbbbb(ccccccccccccccccccc, ddddddddddddddd);
  foo(aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.bbbbbbbbbbbbbbbbbbbbbbbbb(ccccccccccccccccccc, ddddddddddddddd));
  return aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.bbbbbbbbbbbbbbbbbbbbbbbbb(ccccccccccccccccccc, ddddddddddddddd);
  while (aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.bbbbbbbbbbbbbbbbbbbbbbbbb(ccccccccccccccccccc, ddddddddddddddd)) {}
}
