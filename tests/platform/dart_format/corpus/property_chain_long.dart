void main() {
  var x = aaaaaaaaaaaaaaa.bbbbbbbbbbbbbbbbbbbbb.ccccccccccccccccccccc.dddddddddddddddddddd.eeeeeeeeeeeeee;
  var y = aaaaaaaaaaaaaaa.bbbbbbbbbbbbbbbbbbbbb.ccccccccccccccccccccc.dddddddddddddddddddd.eeeeeeeeeeeeee.fffffffffffffffffff.gggggggggggggggggggg.hhhhhhhhhhhhhhhhhhhhhhhh.iiiiiiiiiiiiiiiiiiii;
  aaaaaaaaaaaaaaa.bbbbbbbbbbbbbbbbbbbbb.ccccccccccccccccccccc.dddddddddddddddddddd.eeeeeeeeeeeeee.fffffffffff;
  foo(aaaaaaaaaaaaaaa.bbbbbbbbbbbbbbbbbbbbb.ccccccccccccccccccccc.dddddddddddddddddddd.eeeeeeeeeeeeee);
  var z = aaaaaaaaaaaaaaa.bbbbbbbbbbbbbbbbbbbbb.ccccccccccccccccccccc.dddddddddddddddddddd.eeeeeeeeeeeeee.ff();
  var w = this.bbbbbbbbbbbbbbbbbbbbb.ccccccccccccccccccccc.dddddddddddddddddddd.eeeeeeeeeeeeeeeeeeeeeeee;
  var v = aaaaaaaaaaaaaaa.bbbbbbbbbbbbbbbbbbbbb?.ccccccccccccccccccccc.dddddddddddddddddddd!.eeeeeeeeeeeeeeeeeeeeeeee;
  var u = foo().bbbbbbbbbbbbbbbbbbbbb.ccccccccccccccccccccc.dddddddddddddddddddd.eeeeeeeeeeeeeeeeeeeeeeeeeeee;
}
