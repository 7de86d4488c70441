/*
 * Declares a polymorphic base and a class derived from it, whose step methods are non-virtual and
 * so can't be called through a Base pointer.
 */
#pragma once
// 60 methods and a destructor declared as an override: 61.
class Base {
 public:
  // Virtual so that deleting a Big through a Base pointer runs the derived destructor first, then
  // this one.
  virtual ~Base();
};

class Big : public Base {
 public:
  // The override makes compilation fail if the base destructor stops being virtual.
  ~Big() override;
  void step0();
  void step1();
  void step2();
  void step3();
  void step4();
  void step5();
  void step6();
  void step7();
  void step8();
  void step9();
  void step10();
  void step11();
  void step12();
  void step13();
  void step14();
  void step15();
  void step16();
  void step17();
  void step18();
  void step19();
  void step20();
  void step21();
  void step22();
  void step23();
  void step24();
  void step25();
  void step26();
  void step27();
  void step28();
  void step29();
  void step30();
  void step31();
  void step32();
  void step33();
  void step34();
  void step35();
  void step36();
  void step37();
  void step38();
  void step39();
  void step40();
  void step41();
  void step42();
  void step43();
  void step44();
  void step45();
  void step46();
  void step47();
  void step48();
  void step49();
  void step50();
  void step51();
  void step52();
  void step53();
  void step54();
  void step55();
  void step56();
  void step57();
  void step58();
  void step59();
};
